#pragma once

// AttributeMap: the attributes of one node of the attribute tree, name -> value, ordered by
// name in UTF-16 code units, case-sensitive ("CardType" comes before "color"); a name occurs once.
// The stored files list attributes in this order.
//
// The entries are one sorted array rather than a tree of single blocks: a large project holds
// tens of thousands of attributes, and allocating (and later freeing) a block for each of them
// cost more than the rest of reading the file. A reader hands over a node's entries at once
// (fromEntries), which sorts them once instead of inserting them one by one.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class AttributeMap
{
public:
    using value_type = std::pair<QString, QString>;
    using const_iterator = std::vector<value_type>::const_iterator;
    // Entries are not changed through iterators: that could break the order.
    using iterator = const_iterator;

    // Which entry stays when a name comes more than once.
    enum class Duplicates { KeepFirst, KeepLast };

    AttributeMap() = default;
    // Entries in any order; of two with one name the first stays.
    AttributeMap(std::initializer_list<value_type> entries);
    template<typename Iterator>
    AttributeMap(Iterator first, Iterator last)
        : AttributeMap(fromEntries({first, last}, Duplicates::KeepFirst))
    {}
    // Entries in any order (a file's are usually sorted already), names not empty.
    static AttributeMap fromEntries(std::vector<value_type> entries, Duplicates duplicates);

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    // Asks the processor for the entries ahead of a run of look-ups: a record reads tens of keys
    // of a node that was read long before, and a search that waits for each entry in turn took
    // longer than the rest of building the record.
    void prefetch() const;
    const_iterator find(QStringView name) const;
    bool contains(QStringView name) const { return find(name) != end(); }
    std::size_t count(QStringView name) const { return contains(name) ? 1 : 0; }
    // The value of `name`; throws std::out_of_range when it is absent, as std::map::at does.
    const QString& at(QStringView name) const;

    // The value of `name`, added empty when it is absent.
    QString& operator[](const QString& name);
    // Stores `value` under `name`, replacing any previous value.
    void insert_or_assign(QString name, QString value);
    // The same for a value that is often stored already: an equal text stays as it is, and only
    // a new one is copied.
    void assign(const QString& name, QStringView value);

    friend bool operator==(const AttributeMap&, const AttributeMap&) = default;

private:
    std::vector<value_type>::iterator lowerBound(QStringView name);

    std::vector<value_type> m_entries;
};
