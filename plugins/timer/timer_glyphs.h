#pragma once

// The item's font and the glyph cells of the digital clock: how a text is measured, how the four
// glyph blocks become cell sizes, and how one cell is drawn as an ink plane. The send data and the
// preview measure with the same rules, so the preview shows the cells the controller composes.

#include "plugin-api/item_params_clock.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

namespace timer {

// The item's face at FontSize + 3 pixels with its bold, italic and underline flags, drawn without
// antialiasing.
QFont ClockFont(const TimerItemParams& params);

struct TextSize
{
    double width = 0;
    double height = 0;
};
// A text as one line in `font`; an empty text is 0 wide.
TextSize MeasureClockText(const QFont& font, const QString& text);
// The largest width and height of the items; an empty list measures 0 x 0.
TextSize MeasureBlock(const QFont& font, const QStringList& items);

// The measured glyph blocks of an item.
struct BlockSizes
{
    TextSize digits;
    TextSize units;
    TextSize months;
    TextSize week;
};
BlockSizes MeasureBlocks(const QFont& font, const TimerItemParams& params);

// The cells as they are drawn: every width and the height with 0.9 added, then truncated, so that
// a glyph that measures a fraction of a dot more than a whole number gets that dot.
struct CellSizes
{
    int height = 0;
    int digit = 0;
    int unit = 0;
    int month = 0;
    int week = 0;
};
CellSizes CellSizesOf(const BlockSizes& blocks);

// The cell widths the controller is told: the week width without the added 0.9, and with an
// italic font every width rounded up to whole bytes, as the controller steps italic cells.
struct HeaderWidths
{
    int digit = 0;
    int unit = 0;
    int month = 0;
    int week = 0;
};
HeaderWidths HeaderWidthsOf(const BlockSizes& blocks, bool italic);

// The widest line of the clock: the date beside nothing and the time beside the week in two-line
// mode, else the widest of the three texts; at most the screen width.
int LineWidth(const TextSize& date, const TextSize& week, const TextSize& time, int showMode,
              int screenWidth);

constexpr int roundUpTo8(int value)
{
    return (value + 7) / 8 * 8;
}

// The characters of the digit and unit blocks, one cell each.
inline const QString kDigitGlyphs = QStringLiteral("0123456789/:,");
inline const QString kUnitGlyphs = QStringLiteral("年月日时分秒時");
// The characters of a text, one item each.
QStringList SplitIntoGlyphs(const QString& text);

// One cell: `text` centred at the top of a width x height cell, padded to whole bytes on the
// right; a bit per dot, the leftmost the most significant, 1 where there is ink. With an underlined
// font the underline is drawn across the padding too.
QByteArray DrawGlyphCell(const QFont& font, const QString& text, int width, int height);

} // namespace timer
