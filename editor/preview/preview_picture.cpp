#include "editor/preview/preview_picture.h"

#include "player/preview/led_picture.h"
#include "player/preview/preview_frame_record.h"

#include <mutex>

namespace {

bool canHold(const QImage& spare, int columns, int rows)
{
    return spare.size() == QSize(columns, rows) && spare.format() == QImage::Format_RGB32 &&
           spare.isDetached();
}

} // namespace

QImage TakePreviewPicture(PreviewPlanes& planes, int zoom, int width, int height, QImage spare)
{
    const int columns = zoom * width;
    const int rows = zoom * height;
    const int stride = PreviewRgbRowBytes(zoom, width);
    QImage picture;
    // The threads write into the picture's bytes, never resize them.
    if (columns > 0 && rows > 0 && planes.rgb.size() >= std::size_t(stride) * std::size_t(rows))
        picture = canHold(spare, columns, rows) ? std::move(spare)
                                                : QImage(columns, rows, QImage::Format_RGB32);
    if (!picture.isNull()) {
        // Copied as the 32-bit pixels a window paints without converting them again.
        const std::lock_guard lock(planes.rgbMutex);
        CopyLedPictureToRgb32(planes.rgb.data(), stride, columns, rows, picture.bits(),
                              picture.bytesPerLine());
    }
    planes.framePosted = false;
    return picture;
}
