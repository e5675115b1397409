#include "player/preview/preview_frame_record.h"

namespace {

constexpr int kBytesPerPixel = 3;
// Rows of the composed picture start on a 4-byte boundary.
constexpr int kRowAlignment = 4;

} // namespace

int PreviewPlaneRowBytes(int width)
{
    return (width + 7) / 8;
}

int PreviewRgbRowBytes(int zoom, int width)
{
    return (kBytesPerPixel * zoom * width + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

std::shared_ptr<PreviewPlanes> ZeroedPreviewPlanes(int zoom, int width, int height)
{
    auto planes = std::make_shared<PreviewPlanes>();
    const size_t planeBytes = size_t(PreviewPlaneRowBytes(width)) * size_t(height);
    planes->red.assign(planeBytes, 0);
    planes->green.assign(planeBytes, 0);
    planes->blue.assign(planeBytes, 0);
    planes->rgb.assign(size_t(PreviewRgbRowBytes(zoom, width)) * size_t(zoom) * size_t(height), 0);
    return planes;
}
