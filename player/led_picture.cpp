#include "player/led_picture.h"

#include "player/preview_frame_record.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kBytesPerPixel = 3;
constexpr std::uint8_t kUnlit = 0x44;
constexpr std::uint8_t kLit = 0xFF;

// The pixel of each combination of plane bits (bit 0 red, 1 green, 2 blue), blue byte first.
using Pixel = std::array<std::uint8_t, kBytesPerPixel>;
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
template<int Zoom> using Cell = std::array<std::uint8_t, kBytesPerPixel * Zoom>;

template<int Zoom> constexpr std::array<Cell<Zoom>, 8> cells()
{
    std::array<Cell<Zoom>, 8> cells{};
    constexpr int colourPixels = Zoom == 1 ? 1 : Zoom - 1;
    for (std::size_t bits = 0; bits < 8; ++bits) {
        for (int pixel = 0; pixel < colourPixels; ++pixel) {
            for (int byte = 0; byte < kBytesPerPixel; ++byte)
                cells[bits][std::size_t(pixel * kBytesPerPixel + byte)] = kLedPixels[bits][byte];
        }
    }
    return cells;
}

// The cell rows of one LED row, its colour pixels and the black column, written at `out`.
//
// The players and border threads go on drawing into the planes while they are read: a frame may
// show a drawing half done, and the next one shows it whole. These reads are the one place where
// the threads meet without a lock, by design, so the thread checker does not follow them.
template<int Zoom>
__attribute__((no_sanitize("thread"))) void renderRow(const LedPlanes& planes, int row,
                                                      std::uint8_t* out)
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
    const std::size_t pixelBytes = std::size_t(kBytesPerPixel * Zoom * planes.width);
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
    constexpr std::uint32_t kOpaque = 0xFF000000;
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* from = picture + std::ptrdiff_t(row) * stride;
        auto* to = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(row) * outStride);
        for (int pixel = 0; pixel < pixels; ++pixel, from += kBytesPerPixel) {
            to[pixel] =
                kOpaque | std::uint32_t(from[2]) << 16 | std::uint32_t(from[1]) << 8 | from[0];
        }
    }
}
