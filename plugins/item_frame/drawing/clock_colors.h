#pragma once

// The colour indexes of the clock-type items: 0 red, 1 green, 2 yellow, 3 blue, 4 magenta,
// 5 cyan, 6 white, 7 black.

#include <QRgb>

#include <cstdint>

struct RegionDisplayInfo;

namespace item_frame {

enum class ColorMapScope : std::uint8_t;

constexpr int kClockColorCount = 8;

// The index the controller is sent for `index`. A screen whose green and blue lines are
// exchanged (the RGB-order flag) shows green for blue and yellow for magenta, so those pairs
// are exchanged, and a value outside the list becomes red; on other screens the index stays.
int mapColorIndex(int index, const RegionDisplayInfo& display, ColorMapScope scope);

// The colour the items are drawn in for `index`; black outside the list.
QRgb colorOfIndex(int index);

} // namespace item_frame
