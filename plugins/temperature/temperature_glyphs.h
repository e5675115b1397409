#pragma once

// The glyph cells of the temperature item: the controller composes the reading from twelve digit
// cells ("-", "0" .. "9", " ") and two unit cells ("℃", "℉"), all drawn in the item's face at
// FontSize + 3 pixels without antialiasing, each at the top left of its cell.

#include "plugin-api/item/item_params_clock.h"

#include <QByteArray>
#include <QFont>
#include <QString>

namespace temperature {

// The characters of the two cell sets, in the order the controller indexes them.
inline const QString kDigitGlyphs = QStringLiteral("-0123456789 ");
inline const QString kUnitGlyphs = QStringLiteral("℃℉");

// The item's face at FontSize (held to 8..79) + 3 pixels, regular, drawn without antialiasing.
QFont TempFont(const TempItemParams& params);

// How wide and high one character needs its cell: the wider of its advance and the columns its
// ink covers (an overhanging glyph keeps all of its ink), and the face's line height.
struct GlyphExtent
{
    double width = 0;
    double height = 0;
};
GlyphExtent MeasureGlyph(const QFont& font, QChar character);

// The glyph cells the controller composes the reading from.
struct TempGlyphCells
{
    int digitWidth = 0; // Wd
    int cellHeight = 0; // Hc
    int unitWidth = 0;  // Wu
    // The twelve digit cells, then the two unit cells, each Hc rows of its width rounded up to
    // whole bytes.
    QByteArray cells;
};
TempGlyphCells DrawTempGlyphs(const TempItemParams& params);

} // namespace temperature
