#include "plugin-api/border/border_pattern_pictures.h"

#include "plugin-api/border/border_pattern_catalog.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr int kLit = 127;
constexpr int kSizeBytes = 8; // width and height after the pixel rows
constexpr QRgb kPreviewGround = 0xFFEEEEEE;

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

} // namespace

QImage borderPatternPicture(const QString& folder, int kind, int index)
{
    const std::optional<BorderPatternInfo> pattern = borderPatternInfo(kind, index);
    if (!pattern)
        return {};
    const QString path = folder + u'/' + borderPatternFile(pattern->resource);
    const QImage picture(path);
    if (picture.isNull()) {
        qWarning("The border pattern picture %s cannot be read.", qPrintable(path));
        return {};
    }
    if (picture.width() != pattern->length || picture.height() != pattern->width) {
        qWarning("The border pattern picture %s is %d x %d dots instead of %d x %d.",
                 qPrintable(path), picture.width(), picture.height(), pattern->length,
                 pattern->width);
        return {};
    }
    return picture.convertToFormat(QImage::Format_RGB32);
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

QImage customBorderPicture(const QByteArray& bytes)
{
    if (bytes.size() < kSizeBytes)
        return {};
    const auto* tail =
        reinterpret_cast<const uchar*>(bytes.constData() + bytes.size() - kSizeBytes);
    const std::uint32_t width = qFromBigEndian<std::uint32_t>(tail);
    const std::uint32_t height = qFromBigEndian<std::uint32_t>(tail + 4);
    if (width == 0 || width > kMaxCustomBorderWidth || height == 0 ||
        height > kMaxCustomBorderHeight)
        return {};
    const qint64 rowSize = (qint64(width) * 3 + 3) / 4 * 4;
    if (bytes.size() - kSizeBytes != rowSize * qint64(height))
        return {};
    const QImage rows(reinterpret_cast<const uchar*>(bytes.constData()), int(width), int(height),
                      rowSize, QImage::Format_BGR888);
    return rows.convertToFormat(QImage::Format_RGB32);
}

QImage customBorderPreview(const QByteArray& bytes)
{
    const QImage pattern = customBorderPicture(bytes);
    if (pattern.isNull())
        return {};
    QImage preview(kCustomPreviewWidth, pattern.height(), QImage::Format_RGB32);
    preview.fill(kPreviewGround);
    const int left = (kCustomPreviewWidth - pattern.width()) / 2;
    for (int y = 0; y < pattern.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(preview.scanLine(y)) + left;
        std::copy(from, from + pattern.width(), to);
    }
    return preview;
}
