#include "plugins/clockframe/clock_fonts.h"

#include "lxedit/fonts/private_fonts.h"

#include <algorithm>

namespace clockframe {

QFont clockFont(const QString& family, int pixelSize, bool bold, bool italic, bool underline)
{
    // Adds the program's fonts to the database the first time a family is not installed; the
    // font below then finds the family by name wherever it came from.
    LoadPrivateFonts(family);
    QFont font(family);
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

} // namespace clockframe
