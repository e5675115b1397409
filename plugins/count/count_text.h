#pragma once

// The count's font and how its digits and unit words are measured: the send data's cell sizes and
// the preview's steps come from the same measures, so that the preview lays the count out as the
// controller composes it from its cells.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/count/count_parts.h"

#include <QFont>

#include <array>

namespace count {

// The item's face at FontSize_timing + 3 pixels, regular, drawn without antialiasing.
QFont CountFont(const TimingItemParams& item);

// The widest and the tallest of "0" .. "9".
clock_common::TextSize MeasureDigitCell(const QFont& font);

// How far the count moves on after each digit: the digit cell's width, one dot more at font size
// 12 and below, where the controller sets small digits one dot further apart.
double DigitAdvance(const TimingItemParams& item, const QFont& font);

// Whole dots of a measured extent: a fraction above 0.1 gets its dot.
constexpr int wholeCellDots(double extent)
{
    return int(extent + 0.9);
}

// The cells the controller is sent: one digit width for "0" .. "9", the day, hour, minute and
// second words' own widths (0 for an empty word, which has no cell), and one height for all.
struct CountCells
{
    int digitWidth = 0;
    int height = 0;
    std::array<int, 4> wordWidths{};
};
CountCells CountCellsOf(const TimingItemParams& item, const QFont& font, const UnitWords& words);

// The four unit words in the order days, hours, minutes, seconds.
std::array<QString, 4> WordsInOrder(const UnitWords& words);

} // namespace count
