#pragma once

// What the kinds with a block of the clock family share (digital and analog clock, count,
// temperature, calendar, temperature-humidity), beyond region_params_block.h.

#include "model/area/params/region_params_block.h"

#include <QString>

#include <cstdint>

// The font face of a new clock's texts.
QString defaultClockFont();

// The style of a new area's week-day and unit texts: 0, the Chinese forms, while the interface
// language is Simplified Chinese; else 2.
std::uint8_t languageStyleDefault();

// The checks of a kind that leaves its own values to its plug-in: the border and the rectangle
// are checked like every kind's, so that a damaged file never hands the plug-in a negative size.
template<class Block> void checkBorderAndRect(Block& block, const RegionParamsEnv& env)
{
    checkMagicBorder(env.ranges, block.border, env.plugin);
    checkRect(env.ranges, block.rect, env.context);
}
