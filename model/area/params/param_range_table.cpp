#include "model/area/params/param_range_table.h"

#include <array>
#include <cstdint>
#include <utility>

void ParamRangeTable::InitParamRanges()
{
    static const Rows rows = [] {
        Rows all;
        for (const ParamRangeRow& row : kParamRangeRows)
            all.emplace(row.name, row.range);
        return all;
    }();
    m_rows = &rows;
}

namespace {

// The row last found for a name, by the address of the name's text. The loaders check some
// twenty fields of every area against rows named by constants of the code: a hashed look-up of
// each name cost more than the rest of checking the fields. A hint is only a guess that a compare
// of the names confirms.
struct RowHint
{
    const char* name = nullptr;
    const std::pair<const std::string_view, ParamRange>* row = nullptr;
};
// 4 KB of each thread's storage.
constexpr int kRowHintBits = 8;
thread_local std::array<RowHint, std::size_t(1) << kRowHintBits> t_rowHints;

} // namespace

const ParamRange* ParamRangeTable::find(std::string_view name) const
{
    if (!m_rows)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(name.data());
    RowHint& hint = t_rowHints[(address * 0x9E3779B97F4A7C15u) >> (64 - kRowHintBits)];
    if (hint.row && hint.name == name.data() && hint.row->first == name)
        return &hint.row->second;
    const auto row = m_rows->find(name);
    if (row == m_rows->end())
        return nullptr;
    hint = {name.data(), &*row};
    return &row->second;
}

bool ParamRangeTable::inRange(std::string_view name, std::int32_t value) const
{
    const ParamRange* range = find(name);
    return !range || (value >= range->min && value <= range->max);
}

void ParamRangeTable::check(std::string_view name, std::int32_t& value, std::int32_t reset) const
{
    if (!inRange(name, value))
        value = reset;
}

void ParamRangeTable::checkUnsigned(std::string_view name, std::int32_t& value,
                                    std::int32_t reset) const
{
    const ParamRange* range = find(name);
    const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    if (range && (bits(value) < bits(range->min) || bits(value) > bits(range->max)))
        value = reset;
}

void ParamRangeTable::check(std::string_view name, std::uint8_t& value, std::uint8_t reset) const
{
    std::int32_t widened = value;
    check(name, widened, reset);
    value = static_cast<std::uint8_t>(widened);
}
