#include "plugins/clockframe/clock_fonts.h"

#include <algorithm>

namespace clockframe {

QFont clockFont(const QString& family, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(family);
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace clockframe
