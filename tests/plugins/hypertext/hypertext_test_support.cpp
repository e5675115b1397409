#include "tests/plugins/hypertext/hypertext_test_support.h"

#include "plugins/hypertext/hypertext_pages.h"

#include <algorithm>

namespace hypertexttest {

namespace {

void put16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// Codes of 3 bits, least significant bit first, as GIF's LZW stream packs them.
QByteArray packCodes(const std::vector<int>& codes)
{
    QByteArray packed;
    unsigned bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= unsigned(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.append(char(bits & 0xFF));
    return packed;
}

// One frame's pixels, all of colour index `index`: a clear code before every pixel keeps the
// code width at 3 bits.
QByteArray frameData(int index, int pixels)
{
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    std::vector<int> codes;
    for (int i = 0; i < pixels; ++i) {
        codes.push_back(kClear);
        codes.push_back(index);
    }
    codes.push_back(kEnd);
    const QByteArray packed = packCodes(codes);
    QByteArray data(1, char(2)); // LZW minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    data.append(char(0));
    return data;
}

QByteArray header(int width, int height, const std::vector<QColor>& palette)
{
    QByteArray bytes("GIF89a");
    put16(bytes, width);
    put16(bytes, height);
    bytes.append(char(0xF1)); // a global table of 4 colours
    bytes.append(char(0));
    bytes.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QColor colour = i < int(palette.size()) ? palette[i] : QColor(Qt::black);
        bytes.append(char(colour.red()));
        bytes.append(char(colour.green()));
        bytes.append(char(colour.blue()));
    }
    return bytes;
}

void imageDescriptor(QByteArray& bytes, int width, int height)
{
    bytes.append(char(0x2C));
    put16(bytes, 0);
    put16(bytes, 0);
    put16(bytes, width);
    put16(bytes, height);
    bytes.append(char(0));
}

void putLittle(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// One directory entry: tag, type (3 short, 4 long), count, value or offset.
void tiffEntry(QByteArray& bytes, int tag, int type, int count, quint32 value)
{
    putLittle(bytes, quint32(tag), 2);
    putLittle(bytes, quint32(type), 2);
    putLittle(bytes, quint32(count), 4);
    putLittle(bytes, value, 4);
}

} // namespace

QByteArray tiffBytes(const std::vector<QColor>& pages)
{
    // Each page: its directory of 9 entries, bits per sample (6 bytes), one pixel (3) and a byte
    // of padding.
    constexpr int kEntries = 9;
    constexpr int kDirectoryBytes = 2 + kEntries * 12 + 4;
    constexpr int kPageBytes = kDirectoryBytes + 6 + 3 + 1;
    QByteArray bytes("II");
    putLittle(bytes, 42, 2);
    putLittle(bytes, 8, 4);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const quint32 start = quint32(bytes.size());
        const quint32 samples = start + kDirectoryBytes;
        putLittle(bytes, kEntries, 2);
        tiffEntry(bytes, 256, 3, 1, 1);       // width
        tiffEntry(bytes, 257, 3, 1, 1);       // height
        tiffEntry(bytes, 258, 3, 3, samples); // bits per sample
        tiffEntry(bytes, 259, 3, 1, 1);       // no compression
        tiffEntry(bytes, 262, 3, 1, 2);       // RGB
        tiffEntry(bytes, 273, 4, 1, samples + 6);
        tiffEntry(bytes, 277, 3, 1, 3); // samples per pixel
        tiffEntry(bytes, 278, 3, 1, 1); // rows per strip
        tiffEntry(bytes, 279, 4, 1, 3); // strip bytes
        putLittle(bytes, i + 1 < pages.size() ? start + kPageBytes : 0, 4);
        for (int sample = 0; sample < 3; ++sample)
            putLittle(bytes, 8, 2);
        bytes.append(char(pages[i].red()));
        bytes.append(char(pages[i].green()));
        bytes.append(char(pages[i].blue()));
        bytes.append(char(0));
    }
    return bytes;
}

QByteArray gifBytes(const std::vector<QColor>& colours, int width, int height)
{
    // Each frame takes the palette entry of its colour; at most four different colours.
    std::vector<QColor> palette;
    for (const QColor& colour : colours)
        if (std::find(palette.begin(), palette.end(), colour) == palette.end())
            palette.push_back(colour);
    QByteArray bytes = header(width, height, palette);
    for (const QColor& colour : colours) {
        const int index = int(std::find(palette.begin(), palette.end(), colour) - palette.begin());
        // Graphic control: a frame of 10 ms that replaces the one before.
        bytes.append(QByteArray::fromHex("21F9040401000000"));
        imageDescriptor(bytes, width, height);
        bytes.append(frameData(index, width * height));
    }
    bytes.append(char(0x3B));
    return bytes;
}

QByteArray oversizedGifBytes(int width, int height)
{
    QByteArray bytes = header(width, height, {Qt::red});
    imageDescriptor(bytes, width, height);
    bytes.append(frameData(0, 1));
    bytes.append(char(0x3B));
    return bytes;
}

RegionDisplayInfo screen(int colorType, int zoom)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 64;
    display.nZoom = zoom;
    display.nColorType = colorType;
    return display;
}

HyperTextBlock::HyperTextBlock(int x, int y, int width, int height)
    : pages(std::make_unique<HyperTextPage[]>(kHyperTextPageCount))
{
    params.pages = pages.get();
    params.rect = {x, y, width, height};
    params.scanValueR = params.scanValueG = params.scanValueB = 127;
}

HyperTextBlock::~HyperTextBlock()
{
    for (int i = 0; i < kHyperTextPageCount; ++i)
        hypertext::FreePagePictures(pages[i]);
}

} // namespace hypertexttest
