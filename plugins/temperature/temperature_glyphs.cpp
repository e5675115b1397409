#include "plugins/temperature/temperature_glyphs.h"

#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <algorithm>
#include <cmath>

namespace temperature {

using clock_common::roundUpTo8;

namespace {

int truncated(double value)
{
    return static_cast<int>(value);
}

// The columns holding ink in a cell packed a bit per dot: from the leftmost to the rightmost.
int inkColumns(const QByteArray& cell, int width, int height)
{
    const int rowBytes = width / 8;
    int first = width;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto byte = std::uint8_t(cell[y * rowBytes + x / 8]);
            if (byte & (0x80u >> (x % 8))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last < first ? 0 : last - first + 1;
}

QByteArray drawCells(const QFont& font, const QString& characters, int width, int height)
{
    QByteArray cells;
    for (QChar character : characters) {
        cells += clock_common::DrawGlyphCell(font, QString(character), roundUpTo8(width), height,
                                             clock_common::GlyphAlignment::Left);
    }
    return cells;
}

} // namespace

QFont TempFont(const TempItemParams& params)
{
    // The editor lists sizes 8 to 79; a damaged file's size is held to them, so that the cells
    // stay drawable.
    const int size =
        std::clamp(params.FontSize, item_frame::kMinFontSize, item_frame::kMaxFontSize + 1);
    return item_frame::clockFont(params.FontType, size + 3);
}

GlyphExtent MeasureGlyph(const QFont& font, QChar character)
{
    const QSizeF line = item_frame::clockTextSize(font, QString(character));
    // Room on both sides for ink that reaches past the advance.
    const int scratchWidth = roundUpTo8(2 * int(std::ceil(line.width())) + 16);
    const int scratchHeight = int(std::ceil(line.height()));
    const QByteArray scratch = clock_common::DrawGlyphCell(
        font, QString(character), scratchWidth, scratchHeight, clock_common::GlyphAlignment::Left);
    const int ink = scratch.isEmpty() ? 0 : inkColumns(scratch, scratchWidth, scratchHeight);
    return {std::max(line.width(), double(ink)), line.height()};
}

TempGlyphCells DrawTempGlyphs(const TempItemParams& params)
{
    const QFont font = TempFont(params);
    double widestDigit = 0;
    double widestUnit = 0;
    double tallest = 0;
    const QString characters = kDigitGlyphs + kUnitGlyphs;
    for (QChar character : characters) {
        const GlyphExtent extent = MeasureGlyph(font, character);
        double& widest = kUnitGlyphs.contains(character) ? widestUnit : widestDigit;
        widest = std::max(widest, extent.width);
        tallest = std::max(tallest, extent.height);
    }
    TempGlyphCells glyphs;
    // A digit that measures a fraction of a dot more than a whole number gets that dot.
    glyphs.digitWidth = truncated(widestDigit + 0.9);
    glyphs.unitWidth = truncated(widestUnit);
    glyphs.cellHeight = truncated(tallest);
    glyphs.cells = drawCells(font, kDigitGlyphs, glyphs.digitWidth, glyphs.cellHeight) +
                   drawCells(font, kUnitGlyphs, glyphs.unitWidth, glyphs.cellHeight);
    return glyphs;
}

} // namespace temperature
