#pragma once

// The allowed range of every field of the area parameter blocks, looked up by a range name. Each
// kind's loader checks the fields it read against this table, so that a damaged or hand-edited
// project file never hands impossible values to the item plug-ins. Range names are not XML keys:
// several fields share one row ("Bool", "ColorThreshold"), and prefixes separate like fields of
// different kinds ("TEX_" text, "HYP_" hypertext, "CW_" multi-colour text, "FLA_" Flash,
// "DIA_" analog clock, "CAL_" calendar, "EXC_" Excel).
//
// The rows never change, so every table shares one set of them: a project of thousands of areas
// builds them once, not once per area.

#include "plugin-api/item/param_ranges.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

class ParamRangeTable
{
public:
    // Gives the table every row; every area holds all rows whatever its kind.
    void InitParamRanges();

    // The row of that exact (case-sensitive) name; null when there is none.
    const ParamRange* find(std::string_view name) const;
    std::size_t size() const { return m_rows ? m_rows->size() : 0; }

    // True when `value` lies inside the row `name`, compared as signed numbers, or there is no
    // such row.
    bool inRange(std::string_view name, std::int32_t value) const;
    // Replace `value` by `reset` when it lies outside the row `name`, compared as signed numbers.
    // A name without a row leaves the value alone.
    void check(std::string_view name, std::int32_t& value, std::int32_t reset) const;
    // The same compared as unsigned 32-bit numbers, so that a maximum of -1 sets no upper limit.
    void checkUnsigned(std::string_view name, std::int32_t& value, std::int32_t reset) const;
    // A one-byte field (a flag kept in one byte), compared after widening.
    void check(std::string_view name, std::uint8_t& value, std::uint8_t reset) const;

private:
    // Keyed by the rows' own names, which are constants.
    using Rows = std::unordered_map<std::string_view, ParamRange>;
    const Rows* m_rows = nullptr; // the shared rows, null until InitParamRanges
};
