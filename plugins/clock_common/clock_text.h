#pragma once

// How the clock-type items measure a line of text and draw the glyph cells that a controller
// composes its live texts from: one cell per character or name, a bit per dot, 1 where there is
// ink. The send data and the previews measure with the same rules, so that a preview shows the
// cells the controller composes.

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

namespace clock_common {

struct TextSize
{
    double width = 0;
    double height = 0;
};
// A text as one line in `font`: its advance and the font's height; an empty text is 0 wide.
TextSize MeasureClockText(const QFont& font, const QString& text);
// The largest width and height of the items; an empty list measures 0 x 0.
TextSize MeasureBlock(const QFont& font, const QStringList& items);

// The characters of a text, one item each.
QStringList SplitIntoGlyphs(const QString& text);

constexpr int roundUpTo8(int value)
{
    return (value + 7) / 8 * 8;
}

// Where a cell's text stands across the cell; it always stands at the top.
enum class GlyphAlignment { Left, Centred };

// One cell of `width` x `height` dots: `text` in `font` at the top, at the left edge or centred;
// packed a bit per dot, rows top to bottom, the leftmost dot the most significant bit, 1 where
// there is ink. With an underlined font the underline reaches both edges, so that the
// controller's cells join into one line: from the bottom row upward, the rows holding as much ink
// as the bottom row are filled completely (a bottom row without ink holds no underline, and the
// cell stays as drawn).
//
// `textWidth` above 0 lays the text out in the cell's first `textWidth` columns only and leaves
// the columns after them blank (the digital clock draws its cells at their measured width and
// pads them to whole bytes); 0 lays it out across the whole cell. A width that is not a multiple
// of 8, and an empty cell, pack to nothing.
QByteArray DrawGlyphCell(const QFont& font, const QString& text, int width, int height,
                         GlyphAlignment alignment, int textWidth = 0);

} // namespace clock_common
