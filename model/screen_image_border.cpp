#include "model/screen_image_border.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int kThreshold = 127;
constexpr qsizetype kMaxPlaneBytes = 0xFFFF; // the block headers count them in 16 bits

enum PatternKind { kPurity = 0, kMotley = 1, kTricolour = 2 };

qsizetype rowBytes(int width)
{
    return (qsizetype(width) + 7) / 8;
}

// One plane of `picture` from the channel that `channel` picks out of a pixel.
void appendPlane(QByteArray& planes, const QImage& picture, int (*channel)(QRgb))
{
    const qsizetype row = rowBytes(picture.width());
    const qsizetype start = planes.size();
    planes.append(row * picture.height(), '\0');
    auto* out = reinterpret_cast<uchar*>(planes.data() + start);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (channel(pixels[x]) >= kThreshold)
                out[y * row + x / 8] |= uchar(0x80 >> (x % 8));
        }
    }
}

QByteArray purityPlanes(const QImage& picture, int colour)
{
    QByteArray dots;
    appendPlane(dots, picture, &qRed);
    const int selected = colour + 1;
    QByteArray planes;
    for (int plane = 0; plane < 3; ++plane) {
        if (selected & (1 << plane))
            planes.append(dots);
        else
            planes.append(dots.size(), '\0');
    }
    return planes;
}

void swapSecondAndThird(QByteArray& planes)
{
    const qsizetype plane = planes.size() / 3;
    QByteArray second = planes.mid(plane, plane);
    std::memmove(planes.data() + plane, planes.constData() + 2 * plane, size_t(plane));
    std::memcpy(planes.data() + 2 * plane, second.constData(), size_t(plane));
}

} // namespace

QImage customBorderPicture(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return {};
    const auto* tail = reinterpret_cast<const uchar*>(bytes.constData() + bytes.size() - 8);
    const std::uint32_t width = qFromBigEndian<std::uint32_t>(tail);
    const std::uint32_t height = qFromBigEndian<std::uint32_t>(tail + 4);
    // Sizes are compared in 64 bits, so that no stored width or height can wrap them.
    const qint64 rowSize = (qint64(width) * 3 + 3) / 4 * 4;
    if (width == 0 || height == 0 || rowSize * qint64(height) != bytes.size() - 8)
        return {};
    const QImage rows(reinterpret_cast<const uchar*>(bytes.constData()), int(width), int(height),
                      rowSize, QImage::Format_BGR888);
    return rows.convertToFormat(QImage::Format_RGB32);
}

QByteArray pictureToPlanes(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray planes;
    planes.reserve(3 * rowBytes(pixels.width()) * pixels.height());
    appendPlane(planes, pixels, &qRed);
    appendPlane(planes, pixels, &qGreen);
    appendPlane(planes, pixels, &qBlue);
    return planes;
}

BorderPlanes borderPatternPlanes(const BorderPattern& pattern,
                                 const BorderPatternPictures& pictures, bool swapBlueGreen)
{
    const auto picture = [&pictures](int kind, int index) {
        return pictures ? pictures(kind, index) : QImage();
    };
    BorderPlanes result;
    switch (pattern.typeMagic) {
    case 0:
        result.planes = purityPlanes(
            picture(kPurity, pattern.indexPurity).convertToFormat(QImage::Format_RGB32),
            pattern.colorPurity);
        break;
    case 1:
        result.planes = pictureToPlanes(picture(kMotley, pattern.indexMotley));
        break;
    case 2:
        if (pattern.custom.isEmpty()) {
            result.status = BorderPlanes::NoPattern;
            return result;
        }
        result.planes = pictureToPlanes(customBorderPicture(pattern.custom));
        if (result.planes.isEmpty())
            result.status = BorderPlanes::Damaged;
        break;
    case 3:
        result.planes = pictureToPlanes(picture(kTricolour, pattern.indexTricolor));
        break;
    default:
        break;
    }
    if (result.planes.size() > kMaxPlaneBytes) {
        result.status = BorderPlanes::Damaged;
        result.planes.clear();
    }
    if (swapBlueGreen)
        swapSecondAndThird(result.planes);
    return result;
}
