#include "player/preview/led_picture.h"

#include "player/preview/preview_frame_record.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr int kPictureBytesPerPixel = 3;
constexpr std::uint8_t kUnlit = 0x44;
constexpr std::uint8_t kLit = 0xFF;

// The pixel of each combination of plane bits (bit 0 red, 1 green, 2 blue), blue byte first.
using Pixel = std::array<std::uint8_t, kPictureBytesPerPixel>;
constexpr std::array<Pixel, 8> kLedPixels = [] {
    std::array<Pixel, 8> pixels{};
    pixels[0] = {kUnlit, kUnlit, kUnlit};
    for (int bits = 1; bits < 8; ++bits) {
        pixels[std::size_t(bits)] = {std::uint8_t(bits & 4 ? kLit : 0),
                                     std::uint8_t(bits & 2 ? kLit : 0),
                                     std::uint8_t(bits & 1 ? kLit : 0)};
    }
    return pixels;
}();

// One LED as the bytes of its cell's first row: the colour zoom - 1 times (once at zoom 1), then
// black at zoom 2 and 3.
template<int Zoom> using Cell = std::array<std::uint8_t, kPictureBytesPerPixel * Zoom>;

template<int Zoom> constexpr std::array<Cell<Zoom>, 8> cells()
{
    std::array<Cell<Zoom>, 8> cells{};
    constexpr int colourPixels = Zoom == 1 ? 1 : Zoom - 1;
    for (std::size_t bits = 0; bits < 8; ++bits) {
        for (int pixel = 0; pixel < colourPixels; ++pixel) {
            for (int byte = 0; byte < kPictureBytesPerPixel; ++byte)
                cells[bits][std::size_t(pixel * kPictureBytesPerPixel + byte)] =
                    kLedPixels[bits][byte];
        }
    }
    return cells;
}

// The cell rows of one LED row, its colour pixels and the black column, written at `out`.
template<int Zoom> void renderRow(const LedPlanes& planes, int row, std::uint8_t* out)
{
    static constexpr std::array<Cell<Zoom>, 8> kCells = cells<Zoom>();
    const int rowBytes = PreviewPlaneRowBytes(planes.width);
    const std::size_t offset = std::size_t(row) * std::size_t(rowBytes);
    const std::uint8_t* red = planes.red ? planes.red + offset : nullptr;
    const std::uint8_t* green = planes.green ? planes.green + offset : nullptr;
    const std::uint8_t* blue = planes.blue ? planes.blue + offset : nullptr;
    for (int byte = 0; byte < rowBytes; ++byte) {
        const unsigned r = red ? red[byte] : 0;
        const unsigned g = green ? green[byte] : 0;
        const unsigned b = blue ? blue[byte] : 0;
        const int leds = planes.width - byte * 8 < 8 ? planes.width - byte * 8 : 8;
        for (int led = 0; led < leds; ++led) {
            const int shift = 7 - led;
            const unsigned bits =
                ((r >> shift) & 1) | ((g >> shift) & 1) << 1 | ((b >> shift) & 1) << 2;
            std::memcpy(out, kCells[bits].data(), sizeof(Cell<Zoom>));
            out += sizeof(Cell<Zoom>);
        }
    }
}

template<int Zoom> void render(const LedPlanes& planes, std::uint8_t* rgb)
{
    const std::size_t stride = std::size_t(PreviewRgbRowBytes(Zoom, planes.width));
    const std::size_t pixelBytes = std::size_t(kPictureBytesPerPixel * Zoom * planes.width);
    for (int row = 0; row < planes.height; ++row) {
        std::uint8_t* first = rgb + std::size_t(row) * Zoom * stride;
        renderRow<Zoom>(planes, row, first);
        std::memset(first + pixelBytes, 0, stride - pixelBytes);
        // The cell's rows: at zoom 3 the colour row twice, at zoom 2 and 3 a black row last.
        if (Zoom == 3)
            std::memcpy(first + stride, first, stride);
        if (Zoom > 1)
            std::memset(first + (Zoom - 1) * stride, 0, stride);
    }
}

// B,G,R pixels as 0xFFRRGGBB. Four pixels are read as three little-endian words: twelve bytes
// that the shifts below take apart without a load per byte.
void convertRow(const std::uint8_t* from, int pixels, std::uint32_t* to)
{
    constexpr std::uint32_t kOpaque = 0xFF000000;
    int pixel = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; pixel + 4 <= pixels; pixel += 4, from += 4 * kPictureBytesPerPixel) {
            std::uint32_t first = 0;
            std::uint32_t second = 0;
            std::uint32_t third = 0;
            std::memcpy(&first, from, 4);
            std::memcpy(&second, from + 4, 4);
            std::memcpy(&third, from + 8, 4);
            to[pixel] = kOpaque | (first & 0xFFFFFF);
            to[pixel + 1] = kOpaque | first >> 24 | (second & 0xFFFF) << 8;
            to[pixel + 2] = kOpaque | second >> 16 | (third & 0xFF) << 16;
            to[pixel + 3] = kOpaque | third >> 8;
        }
    }
    for (; pixel < pixels; ++pixel, from += kPictureBytesPerPixel)
        to[pixel] = kOpaque | std::uint32_t(from[2]) << 16 | std::uint32_t(from[1]) << 8 | from[0];
}

// 1 or 2 when picture row `row` (at `from`) has the same `bytes` as the row that many rows above
// it; else 0.
int sameAsRowAbove(const std::uint8_t* from, int stride, int row, std::size_t bytes)
{
    for (int above = 1; above <= 2 && above <= row; ++above) {
        if (std::memcmp(from, from - std::ptrdiff_t(above) * stride, bytes) == 0)
            return above;
    }
    return 0;
}

} // namespace

void RenderLedPicture(const LedPlanes& planes, int zoom, std::uint8_t* rgb)
{
    if (!rgb || planes.width <= 0 || planes.height <= 0)
        return;
    switch (zoom) {
    case 1:
        render<1>(planes, rgb);
        break;
    case 2:
        render<2>(planes, rgb);
        break;
    case 3:
        render<3>(planes, rgb);
        break;
    default:
        break;
    }
}

void CopyLedPictureToRgb32(const std::uint8_t* picture, int stride, int pixels, int rows,
                           std::uint8_t* out, std::ptrdiff_t outStride)
{
    const std::size_t pictureRowBytes = std::size_t(kPictureBytesPerPixel) * std::size_t(pixels);
    const std::size_t outRowBytes = sizeof(std::uint32_t) * std::size_t(pixels);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* from = picture + std::ptrdiff_t(row) * stride;
        std::uint8_t* to = out + std::ptrdiff_t(row) * outStride;
        // A cell's rows repeat, and its gap row repeats the gap row of the cell above: such a row
        // is copied from the row already converted, which costs a fraction of converting it.
        if (const int same = sameAsRowAbove(from, stride, row, pictureRowBytes); same > 0)
            std::memcpy(to, to - same * outStride, outRowBytes);
        else
            convertRow(from, pixels, reinterpret_cast<std::uint32_t*>(to));
    }
}
