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
    // Merging stays on: a character the face lacks (a CJK unit sign, a week name) is drawn from a
    // face that has it rather than as an empty box.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace clockframe
