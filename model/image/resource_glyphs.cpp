#include "model/image/resource_glyphs.h"

#include "platform/app_folders.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <QImage>

int LoadResourceGlyphs(int index, int mode, QByteArray& out)
{
    return LoadResourceGlyphs(GetAppDirectory(), index, mode, out);
}

int LoadResourceGlyphs(const QString& folder, int index, int mode, QByteArray& out)
{
    const QImage picture = borderPatternPicture(folder, mode, index);
    if (picture.isNull())
        return 0;
    if (mode != kPurityPatterns)
        return BitmapToBitRows(picture, out);
    // A purity pattern is white on black: its red plane is the pattern, which the border's colour
    // puts into the planes it selects.
    QByteArray planes;
    const qsizetype plane = BitmapToBitRows(picture, planes) / 3;
    out.append(planes.first(plane));
    return int(plane);
}
