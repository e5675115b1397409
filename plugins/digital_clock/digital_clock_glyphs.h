#pragma once

// The item's font and the glyph cells of the digital clock: how the four glyph blocks become cell
// sizes, and how one cell is drawn. The send data and the preview measure with the same rules
// (clockframe/clock_text.h), so the preview shows the cells the controller composes.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_text.h"

#include <QByteArray>
#include <QFont>
#include <QString>

namespace digital_clock {

// The item's face at FontSize + 3 pixels with its bold, italic and underline flags, drawn without
// antialiasing.
QFont ClockFont(const TimerItemParams& params);

// The measured glyph blocks of an item.
struct BlockSizes
{
    clock_common::TextSize digits;
    clock_common::TextSize units;
    clock_common::TextSize months;
    clock_common::TextSize week;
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
int LineWidth(const clock_common::TextSize& date, const clock_common::TextSize& week,
              const clock_common::TextSize& time, int showMode, int screenWidth);

// The characters of the digit and unit blocks, one cell each.
inline const QString kDigitGlyphs = QStringLiteral("0123456789/:,");
inline const QString kUnitGlyphs = QStringLiteral("年月日时分秒時");

// One cell of the digital clock: `text` centred at the top of a width x height cell, padded to
// whole bytes on the right with blank columns (the underline of an underlined font crosses them).
QByteArray DrawTimerCell(const QFont& font, const QString& text, int width, int height);

} // namespace digital_clock
