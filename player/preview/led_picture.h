#pragma once

// The preview's picture of a screen: every LED of the 1-bit colour planes as a zoom x zoom cell
// of 24-bit pixels, in blue, green, red byte order, so that a lit red LED is the bytes 00 00 FF.
// An LED with no plane lit shows as dark grey (44 44 44), the unlit LED; at zoom 2 and 3 the
// cell's last column and last row are black, the gap between the LEDs.
//
// The caller owns both the planes and the picture; nothing is kept.

#include <cstddef>
#include <cstdint>

struct LedPlanes
{
    // Rows of (width + 7) / 8 bytes, `height` rows each, the most significant bit the leftmost
    // LED; a plane the screen does not have is null.
    const std::uint8_t* red = nullptr;
    const std::uint8_t* green = nullptr;
    const std::uint8_t* blue = nullptr;
    int width = 0;
    int height = 0;
};

constexpr int kMinLedZoom = 1;
constexpr int kMaxLedZoom = 3;

// Writes zoom x height rows of PreviewRgbRowBytes(zoom, width) bytes into `rgb`, the padding at
// each row's end 0. Does nothing for a zoom outside 1-3.
void RenderLedPicture(const LedPlanes& planes, int zoom, std::uint8_t* rgb);

// Copies `rows` rows of `pixels` B,G,R pixels (rows `stride` bytes apart) as 32-bit pixels
// 0xFFRRGGBB into `out` (rows `outStride` bytes apart): the picture as a window paints it
// without a conversion of its own, which for 24-bit pixels in this order costs the painter
// several times more. `out` and `outStride` are 4-byte aligned, as a QImage's rows are.
void CopyLedPictureToRgb32(const std::uint8_t* picture, int stride, int pixels, int rows,
                           std::uint8_t* out, std::ptrdiff_t outStride);
