#include "plugins/digital_clock/digital_clock_glyphs.h"

#include "plugins/clock_common/clock_names.h"
#include "plugins/digital_clock/digital_clock_format.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <algorithm>

namespace digital_clock {

using clock_common::MeasureBlock;
using clock_common::SplitIntoGlyphs;
using clock_common::TextSize;

namespace {

int truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

QFont ClockFont(const TimerItemParams& params)
{
    return item_frame::clockFont(params.strFontType, params.FontSize + 3, params.nBlod_Timer == 1,
                                 params.nItalic_Timer == 1, params.Underline_Timer == 1);
}

BlockSizes MeasureBlocks(const QFont& font, const TimerItemParams& params)
{
    return {MeasureBlock(font, SplitIntoGlyphs(kDigitGlyphs)),
            MeasureBlock(font, SplitIntoGlyphs(kUnitGlyphs)),
            MeasureBlock(font, clock_common::FillMonthNames(params.DateStyle)),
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
            *width = clock_common::roundUpTo8(*width);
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
    return clock_common::DrawGlyphCell(font, text, clock_common::roundUpTo8(width), height,
                                       clock_common::GlyphAlignment::Centred, width);
}

} // namespace digital_clock
