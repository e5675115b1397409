#include "controls/control_font.h"

#include <QStringList>

namespace {

const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

} // namespace

QFont controlFont(const QString& family, int pixelSize)
{
    QFont font;
    font.setFamilies({family, kFallbackFamily});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    return font;
}
