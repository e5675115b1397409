#include "model/tree/lx_attribute_map.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Code-unit order, as QStringView's operator< gives it. Written out so that it is inlined: the
// records look up every key they read, and names mostly differ in their first units.
bool unitsLess(QStringView a, QStringView b)
{
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i];
    }
    return a.size() < b.size();
}

bool nameLess(const LXAttributeMap::value_type& entry, QStringView name)
{
    return unitsLess(entry.first, name);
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

void LXAttributeMap::prefetch() const
{
    constexpr std::size_t kCacheLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(m_entries.data());
    const std::size_t size = m_entries.size() * sizeof(value_type);
    for (std::size_t at = 0; at < size; at += kCacheLine)
        __builtin_prefetch(bytes + at);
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
    if (m_entries.empty() || unitsLess(m_entries.back().first, name))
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

void LXAttributeMap::assign(const QString& name, QStringView value)
{
    auto at = lowerBound(name);
    if (at == m_entries.end() || at->first != name)
        m_entries.insert(at, {name, value.toString()});
    else if (at->second != value)
        at->second = value.toString();
}
