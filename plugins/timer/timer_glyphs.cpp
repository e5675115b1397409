#include "plugins/timer/timer_glyphs.h"

#include "plugins/clockframe/clock_fonts.h"
#include "plugins/clockframe/clock_planes.h"
#include "plugins/timer/timer_format.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace timer {

namespace {

// A cell is one ink plane; the text is drawn without antialiasing, so any level tells ink.
constexpr int kOnePlane = 0;
constexpr int kInkLevel = 128;

int truncated(double value)
{
    return static_cast<int>(value);
}

// Cells are drawn in white on black, so that ink is what lights a plane.
int inkCount(const QImage& image, int row)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    return int(std::count_if(pixels, pixels + image.width(),
                             [](QRgb pixel) { return pixel != qRgb(0, 0, 0); }));
}

// An underline must reach the cell's edges so that the controller's cells join into one line:
// the rows at the bottom that hold as much ink as the bottom row are filled completely. A cell
// whose bottom row holds no ink has no underline there, and filling its blank rows would draw a
// bar: it stays as drawn.
void extendUnderline(QImage& cell)
{
    const int bottom = cell.height() - 1;
    const int bottomInk = inkCount(cell, bottom);
    if (bottomInk == 0)
        return;
    for (int row = bottom; row >= 0; --row) {
        if (row != bottom && inkCount(cell, row) != bottomInk)
            break;
        auto* pixels = reinterpret_cast<QRgb*>(cell.scanLine(row));
        std::fill(pixels, pixels + cell.width(), qRgb(255, 255, 255));
    }
}

} // namespace

QStringList SplitIntoGlyphs(const QString& text)
{
    QStringList items;
    for (QChar c : text)
        items << QString(c);
    return items;
}

QFont ClockFont(const TimerItemParams& params)
{
    return clockframe::clockFont(params.strFontType, params.FontSize + 3, params.nBlod_Timer == 1,
                                 params.nItalic_Timer == 1, params.Underline_Timer == 1);
}

TextSize MeasureClockText(const QFont& font, const QString& text)
{
    const QSizeF size = clockframe::clockTextSize(font, text);
    return {size.width(), size.height()};
}

TextSize MeasureBlock(const QFont& font, const QStringList& items)
{
    TextSize block;
    for (const QString& item : items) {
        const TextSize size = MeasureClockText(font, item);
        block.width = std::max(block.width, size.width);
        block.height = std::max(block.height, size.height);
    }
    return block;
}

BlockSizes MeasureBlocks(const QFont& font, const TimerItemParams& params)
{
    return {MeasureBlock(font, SplitIntoGlyphs(kDigitGlyphs)),
            MeasureBlock(font, SplitIntoGlyphs(kUnitGlyphs)),
            MeasureBlock(font, FillMonthNames(params.DateStyle)),
            MeasureBlock(font, FillWeekNames(params.WeekStyle))};
}

CellSizes CellSizesOf(const BlockSizes& blocks)
{
    const double height = std::max({blocks.digits.height, blocks.units.height,
                                    blocks.months.height, blocks.week.height});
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
            *width = roundUpTo8(*width);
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

QByteArray DrawGlyphCell(const QFont& font, const QString& text, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QByteArray();
    QImage cell(roundUpTo8(width), height, QImage::Format_RGB32);
    cell.fill(Qt::black);
    {
        QPainter painter(&cell);
        painter.setClipRect(0, 0, width, height);
        painter.setPen(Qt::white);
        clockframe::drawClockText(painter, QRect(0, 0, width, height), font, text);
    }
    if (font.underline())
        extendUnderline(cell);
    const std::vector<std::uint8_t> plane = clockframe::packPlanes(cell, kOnePlane, kInkLevel);
    return QByteArray(reinterpret_cast<const char*>(plane.data()), qsizetype(plane.size()));
}

} // namespace timer
