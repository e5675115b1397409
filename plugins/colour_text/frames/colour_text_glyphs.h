#pragma once

// The glyphs of a multi-colour text: its characters as one line, each drawn alone into a cell
// of its own with its own font and colours, in the order they stand on the screen. Line breaks
// are dropped; the line keeps the alignment of the first paragraph.
//
// A character of T twips draws at an em of trunc(T / 15) pixels in its face (the program's LED
// faces when the face is not installed); its cell is its advance wide and the face's ascent plus
// descent high, filled with the character's background colour (black without one), its ink in
// the text colour (red for the automatic colour), without antialiasing.

#include "lxedit/rtf/rich_document.h"

#include <QImage>

#include <vector>

namespace colour_text {

struct GlyphLine
{
    // Cells in display order, Format_RGB32.
    std::vector<QImage> glyphs;
    RichAlignment alignment = RichAlignment::Left;

    int textWidth() const; // the cells' widths summed
    int maxHeight() const; // the tallest cell
};

// The characters of `document` that fit: cells are taken in logical order while `border` plus
// the widths so far stays below `innerWidth`; the first that reaches it and all after it are left
// out.
GlyphLine BuildGlyphs(const RichDocument& document, int innerWidth, int border);
// The height of the line BuildGlyphs draws (its tallest cell), measured without drawing it.
int GlyphLineHeight(const RichDocument& document, int innerWidth, int border);

// The em of a character of `halfPoints` (RTF's \fs) in pixels: trunc(twips / 15).
int EmPixels(int halfPoints);

} // namespace colour_text
