// Arbitrary bytes as a custom border pattern, as project files and the border editors hand them
// on. What must hold besides "no crash, no hang":
//   - a picture comes only from bytes that hold exactly its rows and its size, at most 64 x 12;
//   - the strip exists exactly for pictures, 64 dots wide and as high as the picture;
//   - the planes are three of (width + 7) / 8 bytes a row, with the unused bits of a row 0.

#include "plugin-api/border/border_pattern_pictures.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkPlanes(const QImage& picture)
{
    QByteArray planes;
    const int bytes = BitmapToBitRows(picture, planes);
    const qsizetype rowBytes = (qsizetype(picture.width()) + 7) / 8;
    check(bytes == planes.size() && bytes == 3 * rowBytes * picture.height(),
          "the planes are not three of the picture's rows");
    const int unused = int(rowBytes * 8 - picture.width());
    if (unused == 0)
        return;
    const auto mask = uchar((1 << unused) - 1);
    for (qsizetype row = 0; row < 3 * qsizetype(picture.height()); ++row)
        check((uchar(planes[(row + 1) * rowBytes - 1]) & mask) == 0, "an unused bit is set");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage picture = customBorderPicture(bytes);
    const QImage strip = customBorderPreview(bytes);
    if (picture.isNull()) {
        check(strip.isNull(), "a strip without a picture");
        return 0;
    }
    const qint64 rowSize = (qint64(picture.width()) * 3 + 3) / 4 * 4;
    check(rowSize * picture.height() + 8 == bytes.size(), "a picture of bytes that do not fit it");
    check(picture.width() <= kMaxCustomBorderWidth && picture.height() <= kMaxCustomBorderHeight,
          "a picture larger than the custom border editor draws");
    check(!strip.isNull() && strip.width() == kCustomPreviewWidth &&
              strip.height() == picture.height(),
          "the strip is missing or not of the pattern's size");
    checkPlanes(picture);
    return 0;
}
