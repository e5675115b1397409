#include "model/xml_tree_reader.h"

#include "model/lx_node.h"
#include "model/xml_element_index.h"
#include "model/xml_entities.h"
#include "platform/crt_text.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The element and attribute names of the store, in the code units of the text.
template<typename Unit> struct StoreNames;
template<> struct StoreNames<char16_t>
{
    static constexpr std::u16string_view node = u"Node";
    static constexpr std::u16string_view attribute = u"Attribute";
    static constexpr std::u16string_view list = u"List";
    static constexpr std::u16string_view name = u"Name";
    static constexpr std::u16string_view level = u"Level";
    static constexpr std::u16string_view type = u"Type";
    static constexpr std::u16string_view index = u"Index";
};
template<> struct StoreNames<char8_t>
{
    static constexpr std::u8string_view node = u8"Node";
    static constexpr std::u8string_view attribute = u8"Attribute";
    static constexpr std::u8string_view list = u8"List";
    static constexpr std::u8string_view name = u8"Name";
    static constexpr std::u8string_view level = u8"Level";
    static constexpr std::u8string_view type = u8"Type";
    static constexpr std::u8string_view index = u8"Index";
};

// A project repeats a few hundred attribute names thousands of times. Each is decoded once and
// the nodes share its text: fewer small blocks to allocate now, and to free when the project is
// closed. The table is direct-mapped on a hash of the raw name, so it stays small whatever the
// file holds; a collision only costs a decode.
template<typename Unit> class SharedTexts
{
public:
    // The decoded `raw`, as decodeXmlEntities gives it.
    QString get(XmlUnits<Unit> raw)
    {
        std::size_t hash = 2166136261u; // FNV-1a
        for (const Unit unit : raw)
            hash = (hash ^ unit) * 16777619u;
        Slot& slot = m_slots[hash % kSlots];
        if (slot.text.isNull() || slot.raw != raw) {
            slot.raw = raw;
            slot.text = decodeXmlEntities(raw);
        }
        return slot.text;
    }

private:
    struct Slot
    {
        // A copy: the text met last time lies elsewhere in the file, far from the cache.
        std::basic_string<Unit> raw;
        QString text;
    };
    static constexpr std::size_t kSlots = 1024;
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

template<typename Unit> class TreeReader
{
public:
    using Units = XmlUnits<Unit>;
    using Names = StoreNames<Unit>;

    TreeReader(Units text, const XmlElementIndex& index)
        : m_text(text)
        , m_index(index)
    {}

    void readNode(int element, LXNode* parent, size_t depth);

private:
    void readList(int element, LXNode* node);
    bool hasTagName(int element, Units name) const;
    // The raw value of the first attribute `name` of the element's start tag.
    std::optional<Units> rawAttribute(int element, Units name) const;
    QString attribute(int element, Units name) const;
    // "Level" and "Type": missing or empty text reads as -1.
    int tagNumber(int element, Units name) const;
    QString elementData(int element) const;
    Units slice(int start, int length) const
    {
        return m_text.substr(size_t(start), size_t(length));
    }

    Units m_text;
    const XmlElementIndex& m_index;
    SharedTexts<Unit> m_names;
    std::vector<std::vector<LXAttributeMap::value_type>> m_collected; // by depth
};

template<typename Unit> void TreeReader<Unit>::readNode(int element, LXNode* parent, size_t depth)
{
    auto* node = new LXNode(tagNumber(element, Names::type), tagNumber(element, Names::level));
    parent->AddChild(node);
    // The attributes are collected first and sorted once; a later "Attribute" of a name replaces
    // an earlier one. The room for them is kept from node to node at each depth.
    if (m_collected.size() <= depth)
        m_collected.resize(depth + 1);
    for (int child = m_index[element].firstChild; child != 0; child = m_index[child].nextSibling) {
        if (hasTagName(child, Names::attribute)) {
            const std::optional<Units> raw = rawAttribute(child, Names::name);
            QString name = raw ? m_names.get(*raw) : QString();
            if (!name.isEmpty())
                m_collected[depth].emplace_back(std::move(name), elementData(child));
        } else if (hasTagName(child, Names::node)) {
            readNode(child, node, depth + 1);
        } else if (hasTagName(child, Names::list)) {
            readList(child, node);
        } else {
            break; // an element of another name ends this node's children
        }
    }
    std::vector<LXAttributeMap::value_type>& collected = m_collected[depth];
    node->SetAttributes(LXAttributeMap::fromEntries(
        {std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end())},
        LXAttributeMap::Duplicates::KeepLast));
    collected.clear();
}

template<typename Unit> void TreeReader<Unit>::readList(int element, LXNode* node)
{
    LXList list;
    list.name = attribute(element, Names::name);
    if (list.name.isEmpty())
        return;
    for (int child = m_index[element].firstChild; child != 0; child = m_index[child].nextSibling) {
        const XmlElementRecord& record = m_index[child];
        BasicXmlAttributeScanner<Unit> scanner(m_text, record.start,
                                               record.start + record.startTagLength);
        std::vector<LXAttributeMap::value_type> entries;
        XmlAttributeSpan span;
        while (scanner.next(span)) {
            entries.emplace_back(xmlString(slice(span.nameStart, span.nameLength)),
                                 decodeXmlEntities(slice(span.valueStart, span.valueLength)));
        }
        // Of two attributes with one name the first counts, as a look-up by name finds it.
        AppendAttributeMap(list) =
            LXAttributeMap::fromEntries(std::move(entries), LXAttributeMap::Duplicates::KeepFirst);
    }
    const int count = int(list.items.size());
    const int index = wtoi(attribute(element, Names::index));
    list.index = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
    const QString name = list.name;
    node->lists().insert_or_assign(name, std::move(list));
}

template<typename Unit> bool TreeReader<Unit>::hasTagName(int element, Units name) const
{
    const XmlElementRecord& record = m_index[element];
    const Units tag = slice(record.start + 1, record.startTagLength - 1);
    return tag.size() > name.size() && tag.starts_with(name) &&
           isXmlNameDelimiter(tag[name.size()]);
}

template<typename Unit>
std::optional<XmlUnits<Unit>> TreeReader<Unit>::rawAttribute(int element, Units name) const
{
    const XmlElementRecord& record = m_index[element];
    return findXmlAttributeValue(m_text, record.start, record.start + record.startTagLength, name);
}

template<typename Unit> QString TreeReader<Unit>::attribute(int element, Units name) const
{
    const std::optional<Units> raw = rawAttribute(element, name);
    return raw ? decodeXmlEntities(*raw) : QString();
}

template<typename Unit> int TreeReader<Unit>::tagNumber(int element, Units name) const
{
    const QString text = attribute(element, name);
    return text.isEmpty() ? -1 : wtoi(text);
}

// The text of the element, as CXmlDoc::GetElementData gives it.
template<typename Unit> QString TreeReader<Unit>::elementData(int element) const
{
    const XmlElementRecord& record = m_index[element];
    if (record.firstChild != 0)
        return {};
    return decodeXmlContent(
        slice(record.contentStart(), record.contentEnd() - record.contentStart()));
}

} // namespace

template<typename Unit>
void readXmlTree(XmlUnits<Unit> text, const XmlElementIndex& index, LXNode* holder)
{
    // The element's own name is not examined: the first top-level element is the tree.
    if (const int root = index[0].firstChild; root != 0 && holder)
        TreeReader<Unit>(text, index).readNode(root, holder, 0);
}

template void readXmlTree(XmlUnits<char16_t>, const XmlElementIndex&, LXNode*);
template void readXmlTree(XmlUnits<char8_t>, const XmlElementIndex&, LXNode*);
