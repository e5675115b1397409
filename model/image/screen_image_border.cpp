#include "model/image/screen_image_border.h"

#include "model/image/resource_glyphs.h"

#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <cstring>

namespace {

constexpr qsizetype kMaxPlaneBytes = 0xFFFF; // the block headers count them in 16 bits

enum TypeMagic { kPurity = 0, kMotley = 1, kCustom = 2, kTricolour = 3 };

BorderPlanes purityPlanes(int index, int colour)
{
    QByteArray dots;
    if (LoadResourceGlyphs(index, kPurityPatterns, dots) == 0)
        return {BorderPlanes::Missing, {}};
    const int selected = colour + 1;
    BorderPlanes result;
    for (int plane = 0; plane < 3; ++plane) {
        if (selected & (1 << plane))
            result.planes.append(dots);
        else
            result.planes.append(dots.size(), '\0');
    }
    return result;
}

BorderPlanes builtInPlanes(int index, int mode)
{
    BorderPlanes result;
    if (LoadResourceGlyphs(index, mode, result.planes) == 0)
        result.status = BorderPlanes::Missing;
    return result;
}

BorderPlanes customPlanes(const QByteArray& custom)
{
    if (custom.isEmpty())
        return {BorderPlanes::NoPattern, {}};
    BorderPlanes result;
    if (BitmapToBitRows(customBorderPicture(custom), result.planes) == 0)
        result.status = BorderPlanes::Damaged;
    return result;
}

} // namespace

BorderPlanes borderPatternPlanes(const BorderPattern& pattern)
{
    BorderPlanes result;
    switch (pattern.typeMagic) {
    case kPurity:
        result = purityPlanes(pattern.indexPurity, pattern.colorPurity);
        break;
    case kMotley:
        result = builtInPlanes(pattern.indexMotley, kMotleyPatterns);
        break;
    case kCustom:
        result = customPlanes(pattern.custom);
        break;
    case kTricolour:
        result = builtInPlanes(pattern.indexTricolor, kTricolorPatterns);
        break;
    default:
        result.status = BorderPlanes::Missing;
        break;
    }
    if (result.planes.size() > kMaxPlaneBytes) {
        result.status = BorderPlanes::Damaged;
        result.planes.clear();
    }
    return result;
}

void swapBlueGreenPlanes(QByteArray& planes)
{
    const qsizetype plane = planes.size() / 3;
    const QByteArray second = planes.mid(plane, plane);
    std::memmove(planes.data() + plane, planes.constData() + 2 * plane, size_t(plane));
    std::memcpy(planes.data() + 2 * plane, second.constData(), size_t(plane));
}
