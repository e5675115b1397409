#include "model/image/resource_glyphs.h"

#include "platform/app_folders.h"
#include "plugin-api/border_pattern_catalog.h"

#include <QImage>

namespace {

constexpr int kLit = 127;

// Appends the plane of one colour channel of `pixels` (Format_RGB32).
void appendPlane(QByteArray& out, const QImage& pixels, int (*channel)(QRgb))
{
    const qsizetype rowBytes = (qsizetype(pixels.width()) + 7) / 8;
    const qsizetype start = out.size();
    out.append(rowBytes * pixels.height(), '\0');
    auto* plane = reinterpret_cast<uchar*>(out.data() + start);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (channel(row[x]) >= kLit)
                plane[y * rowBytes + x / 8] |= uchar(0x80 >> (x % 8));
        }
    }
}

// The picture of a catalogued pattern in Format_RGB32; null, and logged, when the file is missing,
// damaged or not of the pattern's size (its planes would not match the border's width and length).
QImage patternPicture(const QString& folder, const BorderPatternInfo& pattern)
{
    const QString path = folder + u'/' + borderPatternFile(pattern.resource);
    const QImage picture(path);
    if (picture.isNull()) {
        qWarning("The border pattern picture %s cannot be read.", qPrintable(path));
        return {};
    }
    if (picture.width() != pattern.length || picture.height() != pattern.width) {
        qWarning("The border pattern picture %s is %d x %d dots instead of %d x %d.",
                 qPrintable(path), picture.width(), picture.height(), pattern.length,
                 pattern.width);
        return {};
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int LoadResourceGlyphs(int index, int mode, QByteArray& out)
{
    return LoadResourceGlyphs(GetAppDirectory(), index, mode, out);
}

int LoadResourceGlyphs(const QString& folder, int index, int mode, QByteArray& out)
{
    const std::optional<BorderPatternInfo> pattern = borderPatternInfo(mode, index);
    if (!pattern)
        return 0;
    const QImage picture = patternPicture(folder, *pattern);
    if (picture.isNull())
        return 0;
    if (mode != kPurityPatterns)
        return BitmapToBitRows(picture, out);
    const qsizetype before = out.size();
    appendPlane(out, picture, &qRed);
    return int(out.size() - before);
}

int BitmapToBitRows(const QImage& bitmap, QByteArray& out)
{
    if (bitmap.isNull())
        return 0;
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const qsizetype before = out.size();
    appendPlane(out, pixels, &qRed);
    appendPlane(out, pixels, &qGreen);
    appendPlane(out, pixels, &qBlue);
    return int(out.size() - before);
}
