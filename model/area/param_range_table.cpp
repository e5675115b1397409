#include "model/area/param_range_table.h"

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

const ParamRange* ParamRangeTable::find(std::string_view name) const
{
    if (!m_rows)
        return nullptr;
    const auto row = m_rows->find(name);
    return row != m_rows->end() ? &row->second : nullptr;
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
