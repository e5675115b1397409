#include "model/tree/lx_attribute_map.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool nameLess(const LXAttributeMap::value_type& entry, QStringView name)
{
    return QStringView(entry.first) < name;
}

bool entryLess(const LXAttributeMap::value_type& a, const LXAttributeMap::value_type& b)
{
    return a.first < b.first;
}

} // namespace

LXAttributeMap::LXAttributeMap(std::initializer_list<value_type> entries)
    : LXAttributeMap(fromEntries(entries, Duplicates::KeepFirst))
{}

LXAttributeMap LXAttributeMap::fromEntries(std::vector<value_type> entries, Duplicates duplicates)
{
    LXAttributeMap map;
    const auto unsorted = std::adjacent_find(
        entries.begin(), entries.end(),
        [](const value_type& a, const value_type& b) { return !(a.first < b.first); });
    if (unsorted != entries.end()) {
        // Stable: of the entries of one name, the file's order decides which one stays.
        std::stable_sort(entries.begin(), entries.end(), entryLess);
        auto kept = entries.begin();
        for (auto at = entries.begin() + 1; at != entries.end(); ++at) {
            if (kept->first != at->first)
                *++kept = std::move(*at);
            else if (duplicates == Duplicates::KeepLast)
                kept->second = std::move(at->second);
        }
        entries.erase(kept + 1, entries.end());
    }
    map.m_entries = std::move(entries);
    return map;
}

LXAttributeMap::const_iterator LXAttributeMap::find(QStringView name) const
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), name, nameLess);
    return found != m_entries.end() && found->first == name ? found : m_entries.end();
}

const QString& LXAttributeMap::at(QStringView name) const
{
    const auto found = find(name);
    if (found == end())
        throw std::out_of_range("LXAttributeMap::at: no such attribute");
    return found->second;
}

std::vector<LXAttributeMap::value_type>::iterator LXAttributeMap::lowerBound(QStringView name)
{
    // Attributes are mostly set in name order: the end is the place, found without a search.
    if (m_entries.empty() || QStringView(m_entries.back().first) < name)
        return m_entries.end();
    return std::lower_bound(m_entries.begin(), m_entries.end(), name, nameLess);
}

QString& LXAttributeMap::operator[](const QString& name)
{
    auto at = lowerBound(name);
    if (at == m_entries.end() || at->first != name)
        at = m_entries.insert(at, {name, QString()});
    return at->second;
}

void LXAttributeMap::insert_or_assign(QString name, QString value)
{
    auto at = lowerBound(name);
    if (at != m_entries.end() && at->first == name)
        at->second = std::move(value);
    else
        m_entries.insert(at, {std::move(name), std::move(value)});
}
