#include "swf/reading/bitmap_reader.h"

#include "swf/reading/byte_reader.h"
#include "swf/reading/decompress.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace swf {

namespace {

constexpr uint8_t MarkerPrefix = 0xFF;
constexpr uint8_t StartOfImage = 0xD8;
constexpr uint8_t EndOfImage = 0xD9;
constexpr uint8_t StartOfScan = 0xDA;
constexpr int ColourMapped = 3;
constexpr int FifteenBit = 4;
constexpr int ThirtyTwoBit = 5;
constexpr int FiveBitMax = 31;

DecodedBitmap refused(SwfError error)
{
    return {error, {}};
}

bool fits(qint64 width, qint64 height, qint64 allowance)
{
    const qint64 pixels = width * height;
    return pixels <= std::min(MaxBitmapPixels, allowance);
}

uint8_t byteAt(const QByteArray& data, qsizetype at)
{
    return uint8_t(data.at(at));
}

bool isEndThenStart(const QByteArray& data, qsizetype at)
{
    return at + 3 < data.size() && byteAt(data, at) == MarkerPrefix &&
           byteAt(data, at + 1) == EndOfImage && byteAt(data, at + 2) == MarkerPrefix &&
           byteAt(data, at + 3) == StartOfImage;
}

// Rows are padded to 32 bits.
qint64 paddedRow(qint64 bytes)
{
    return (bytes + 3) / 4 * 4;
}

// Premultiplied colour channels may not exceed their alpha.
QRgb premultiplied(int alpha, int red, int green, int blue)
{
    return qRgba(std::min(red, alpha), std::min(green, alpha), std::min(blue, alpha), alpha);
}

QRgb colourMapEntry(const QByteArray& pixels, qsizetype at, bool withAlpha)
{
    const int red = byteAt(pixels, at);
    const int green = byteAt(pixels, at + 1);
    const int blue = byteAt(pixels, at + 2);
    return withAlpha ? premultiplied(byteAt(pixels, at + 3), red, green, blue)
                     : qRgb(red, green, blue);
}

QRgb fifteenBitPixel(const QByteArray& pixels, qsizetype at)
{
    const int value = (byteAt(pixels, at) << 8) | byteAt(pixels, at + 1);
    const auto expand = [](int five) { return five * 255 / FiveBitMax; };
    return qRgb(expand((value >> 10) & 0x1F), expand((value >> 5) & 0x1F), expand(value & 0x1F));
}

QRgb thirtyTwoBitPixel(const QByteArray& pixels, qsizetype at, bool withAlpha)
{
    const int red = byteAt(pixels, at + 1);
    const int green = byteAt(pixels, at + 2);
    const int blue = byteAt(pixels, at + 3);
    return withAlpha ? premultiplied(byteAt(pixels, at), red, green, blue) : qRgb(red, green, blue);
}

// The unpacked size a lossless bitmap needs: colour map, then rows.
qint64 losslessBytes(int format, int width, int height, int mapEntries, bool withAlpha)
{
    switch (format) {
    case ColourMapped:
        return qint64(mapEntries) * (withAlpha ? 4 : 3) + paddedRow(width) * height;
    case FifteenBit:
        return paddedRow(qint64(width) * 2) * height;
    default:
        return qint64(width) * 4 * height;
    }
}

QImage losslessImage(const QByteArray& pixels, int format, int width, int height, int mapEntries,
                     bool withAlpha)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    std::vector<QRgb> map;
    for (int i = 0; i < mapEntries && format == ColourMapped; ++i)
        map.push_back(colourMapEntry(pixels, qsizetype(i) * (withAlpha ? 4 : 3), withAlpha));
    const qint64 mapBytes = qint64(mapEntries) * (withAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (format == ColourMapped) {
                const int index = byteAt(pixels, mapBytes + paddedRow(width) * y + x);
                row[x] = index < mapEntries ? map[size_t(index)] : qRgba(0, 0, 0, 0);
            } else if (format == FifteenBit) {
                row[x] = fifteenBitPixel(pixels, paddedRow(qint64(width) * 2) * y + x * 2);
            } else {
                row[x] = thirtyTwoBitPixel(pixels, (qint64(width) * y + x) * 4, withAlpha);
            }
        }
    }
    return image;
}

// The alpha plane laid over a decoded JPEG: straight alpha, premultiplied here.
bool applyAlpha(QImage& image, const QByteArray& packed)
{
    const qint64 needed = qint64(image.width()) * image.height();
    const std::optional<QByteArray> alpha = inflateZlib(packed.constData(), packed.size(), needed);
    if (!alpha || alpha->size() < needed)
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = byteAt(*alpha, qint64(y) * image.width() + x);
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), a);
        }
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

bool isJpeg(const QByteArray& data)
{
    return data.size() >= 2 && byteAt(data, 0) == MarkerPrefix && byteAt(data, 1) == StartOfImage;
}

} // namespace

QByteArray cleanJpeg(const QByteArray& data)
{
    const QByteArray stream = isEndThenStart(data, 0) ? data.mid(4) : data;
    if (!isJpeg(stream))
        return stream;
    QByteArray result = stream.left(2);
    qsizetype at = 2;
    // The segments before the scan: their lengths are known, so a stray end-and-start pair
    // between them is found without looking into the entropy-coded data.
    while (at + 3 < stream.size() && byteAt(stream, at) == MarkerPrefix) {
        const uint8_t marker = byteAt(stream, at + 1);
        if (isEndThenStart(stream, at)) {
            at += 4;
            continue;
        }
        if (marker == StartOfScan || marker == EndOfImage)
            break;
        if (marker == MarkerPrefix || marker == StartOfImage) {
            at += marker == MarkerPrefix ? 1 : 2;
            continue;
        }
        const qsizetype length = (byteAt(stream, at + 2) << 8) | byteAt(stream, at + 3);
        if (length < 2)
            break;
        result += stream.mid(at, 2 + length);
        at += 2 + length;
    }
    result += stream.mid(at);
    return result;
}

DecodedBitmap decodeJpegBitmap(const QByteArray& tables, const QByteArray& data,
                               const QByteArray& alpha, qint64 pixelAllowance)
{
    const bool jpeg = isJpeg(cleanJpeg(data));
    const QByteArray stream = cleanJpeg(tables.isEmpty() || !jpeg ? data : tables + data);
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refused(SwfError::BadBitmap);
    if (!fits(size.width(), size.height(), pixelAllowance))
        return refused(SwfError::BitmapTooLarge);
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return refused(SwfError::BadBitmap);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (jpeg && !alpha.isEmpty() && !applyAlpha(image, alpha))
        return refused(SwfError::BadBitmap);
    return {SwfError::None, image};
}

DecodedBitmap decodeLosslessBitmap(const QByteArray& fields, bool withAlpha, qint64 pixelAllowance)
{
    ByteReader reader(fields);
    const int format = reader.u8();
    const int width = reader.u16();
    const int height = reader.u16();
    const int mapEntries = format == ColourMapped ? reader.u8() + 1 : 0;
    if (!reader.ok() || width == 0 || height == 0)
        return refused(SwfError::BadBitmap);
    if (format != ColourMapped && format != ThirtyTwoBit && (format != FifteenBit || withAlpha))
        return refused(SwfError::BadBitmap);
    if (!fits(width, height, pixelAllowance))
        return refused(SwfError::BitmapTooLarge);
    const qint64 needed = losslessBytes(format, width, height, mapEntries, withAlpha);
    const std::optional<QByteArray> pixels =
        inflateZlib(fields.constData() + reader.position(), reader.remaining(), needed);
    if (!pixels || pixels->size() < needed)
        return refused(SwfError::BadBitmap);
    const QImage image = losslessImage(*pixels, format, width, height, mapEntries, withAlpha);
    if (image.isNull())
        return refused(SwfError::BadBitmap);
    return {SwfError::None, image};
}

} // namespace swf
