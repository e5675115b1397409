#include "plugins/timer/timer_glyphs.h"

#include "plugins/clockframe/clock_fonts.h"
#include "plugins/clockframe/clock_names.h"
#include "plugins/timer/timer_format.h"

#include <algorithm>

namespace timer {

using clockframe::MeasureBlock;
using clockframe::SplitIntoGlyphs;
using clockframe::TextSize;

namespace {

int truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

QFont ClockFont(const TimerItemParams& params)
{
    return clockframe::clockFont(params.strFontType, params.FontSize + 3, params.nBlod_Timer == 1,
                                 params.nItalic_Timer == 1, params.Underline_Timer == 1);
}

BlockSizes MeasureBlocks(const QFont& font, const TimerItemParams& params)
{
    return {MeasureBlock(font, SplitIntoGlyphs(kDigitGlyphs)),
            MeasureBlock(font, SplitIntoGlyphs(kUnitGlyphs)),
            MeasureBlock(font, clockframe::FillMonthNames(params.DateStyle)),
            MeasureBlock(font, WeekGlyphNames(params.WeekStyle))};
}

CellSizes CellSizesOf(const BlockSizes& blocks)
{
    const double height = std::max(
        {blocks.digits.height, blocks.units.height, blocks.months.height, blocks.week.height});
    return {truncated(height + 0.9), truncated(blocks.digits.width + 0.9),
            truncated(blocks.units.width + 0.9), truncated(blocks.months.width + 0.9),
            truncated(blocks.week.width + 0.9)};
}

HeaderWidths HeaderWidthsOf(const BlockSizes& blocks, bool italic)
{
    const CellSizes cells = CellSizesOf(blocks);
    HeaderWidths widths{cells.digit, cells.unit, cells.month, truncated(blocks.week.width)};
    if (italic) {
        for (int* width : {&widths.digit, &widths.unit, &widths.month, &widths.week})
            *width = clockframe::roundUpTo8(*width);
    }
    return widths;
}

int LineWidth(const TextSize& date, const TextSize& week, const TextSize& time, int showMode,
              int screenWidth)
{
    const double widest = showMode == 2 ? std::max(date.width, week.width + time.width)
                                        : std::max({date.width, week.width, time.width});
    return std::min(truncated(widest + 0.9), screenWidth);
}

QByteArray DrawTimerCell(const QFont& font, const QString& text, int width, int height)
{
    return clockframe::DrawGlyphCell(font, text, clockframe::roundUpTo8(width), height,
                                     clockframe::GlyphAlignment::Centred, width);
}

} // namespace timer
