#include "model/tree/attribute_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

bool nameLess(const AttributeMap::value_type& entry, QStringView name)
{
    return unitsLess(entry.first, name);
}

bool entryLess(const AttributeMap::value_type& a, const AttributeMap::value_type& b)
{
    return unitsLess(a.first, b.first);
}

bool sameUnits(QStringView a, QStringView b)
{
    // An empty name may have no text at all, and memcmp takes no null pointer.
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), a.size() * sizeof(char16_t)) == 0);
}

// Where a name's place was last found, by the address of the name's text and the size of the
// map. An area's record reads some forty keys, constants of the code, and the nodes of one kind
// hold the same names in the same places, or lack the same ones: the place found in one node is,
// in the next, confirmed by a compare or two instead of a search. A hint is only ever a guess.
struct FindHint
{
    const char16_t* name = nullptr;
    std::uint32_t entries = 0;
    std::uint32_t place = 0; // where the name is, or would be inserted
};
// A project's areas come in a dozen kinds, mixed, with some forty names each. Four hints share a
// cache line, so that a few names falling on one line do not push each other out: a new hint
// comes first and the one added longest ago goes. Room for 2,048 hints, 32 KB of each thread's
// storage.
constexpr int kHintWays = 4;
struct alignas(64) FindHintSet
{
    std::array<FindHint, kHintWays> ways;
};
constexpr int kHintSetBits = 9;
thread_local std::array<FindHintSet, std::size_t(1) << kHintSetBits> t_findHints;

FindHintSet& findHintSet(const char16_t* name, std::size_t entries)
{
    const std::uint64_t key =
        reinterpret_cast<std::uintptr_t>(name) ^ (std::uint64_t(entries) << 48);
    return t_findHints[std::size_t((key * 0x9E3779B97F4A7C15u) >> (64 - kHintSetBits))];
}

void rememberPlace(FindHintSet& set, const FindHint& hint)
{
    std::copy_backward(set.ways.begin(), set.ways.end() - 1, set.ways.end());
    set.ways.front() = hint;
}

} // namespace

AttributeMap::AttributeMap(std::initializer_list<value_type> entries)
    : AttributeMap(fromEntries(entries, Duplicates::KeepFirst))
{}

AttributeMap AttributeMap::fromEntries(std::vector<value_type> entries, Duplicates duplicates)
{
    AttributeMap map;
    const auto unsorted = std::adjacent_find(
        entries.begin(), entries.end(),
        [](const value_type& a, const value_type& b) { return !entryLess(a, b); });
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

void AttributeMap::prefetch() const
{
    constexpr std::size_t kCacheLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(m_entries.data());
    const std::size_t size = m_entries.size() * sizeof(value_type);
    for (std::size_t at = 0; at < size; at += kCacheLine)
        __builtin_prefetch(bytes + at);
}

AttributeMap::const_iterator AttributeMap::find(QStringView name) const
{
    const auto at = [this](std::size_t place) { return m_entries.begin() + std::ptrdiff_t(place); };
    FindHintSet& hints = findHintSet(name.utf16(), m_entries.size());
    FindHint* known = nullptr;
    for (FindHint& hint : hints.ways) {
        if (hint.name == name.utf16() && hint.entries == m_entries.size()) {
            known = &hint;
            break;
        }
    }
    // A hint of this map's size holds a place inside it; the check keeps any hint harmless.
    if (known && known->place <= m_entries.size()) {
        const std::size_t place = known->place;
        if (place < m_entries.size() && sameUnits(m_entries[place].first, name))
            return at(place);
        // Absent when it sorts between the names on either side of its place.
        if ((place == 0 || unitsLess(m_entries[place - 1].first, name)) &&
            (place == m_entries.size() || unitsLess(name, m_entries[place].first)))
            return m_entries.end();
    }
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), name, nameLess);
    const auto foundPlace = std::uint32_t(found - m_entries.begin());
    if (known)
        known->place = foundPlace; // the same text, in a map of other names
    else
        rememberPlace(hints, {name.utf16(), std::uint32_t(m_entries.size()), foundPlace});
    return found != m_entries.end() && sameUnits(found->first, name) ? found : m_entries.end();
}

const QString& AttributeMap::at(QStringView name) const
{
    const auto found = find(name);
    if (found == end())
        throw std::out_of_range("AttributeMap::at: no such attribute");
    return found->second;
}

std::vector<AttributeMap::value_type>::iterator AttributeMap::lowerBound(QStringView name)
{
    // Attributes are mostly set in name order: the end is the place, found without a search.
    if (m_entries.empty() || unitsLess(m_entries.back().first, name))
        return m_entries.end();
    return std::lower_bound(m_entries.begin(), m_entries.end(), name, nameLess);
}

QString& AttributeMap::operator[](const QString& name)
{
    auto at = lowerBound(name);
    if (at == m_entries.end() || at->first != name)
        at = m_entries.insert(at, {name, QString()});
    return at->second;
}

void AttributeMap::insert_or_assign(QString name, QString value)
{
    auto at = lowerBound(name);
    if (at != m_entries.end() && at->first == name)
        at->second = std::move(value);
    else
        m_entries.insert(at, {std::move(name), std::move(value)});
}

void AttributeMap::assign(const QString& name, QStringView value)
{
    auto at = lowerBound(name);
    if (at == m_entries.end() || at->first != name)
        m_entries.insert(at, {name, value.toString()});
    else if (at->second != value)
        at->second = value.toString();
}
