#include "editor/preview/preview_picture.h"

#include "player/preview_frame_record.h"

#include <mutex>

QImage TakePreviewPicture(PreviewPlanes& planes, int zoom, int width, int height)
{
    const int columns = zoom * width;
    const int rows = zoom * height;
    const int stride = PreviewRgbRowBytes(zoom, width);
    QImage picture;
    {
        const std::lock_guard lock(planes.rgbMutex);
        if (columns > 0 && rows > 0 &&
            planes.rgb.size() >= std::size_t(stride) * std::size_t(rows)) {
            // A view of the shared bytes, converted into an image of its own while the lock holds.
            const QImage shared(planes.rgb.data(), columns, rows, stride, QImage::Format_BGR888);
            picture = shared.convertToFormat(QImage::Format_RGB32);
        }
    }
    planes.framePosted = false;
    return picture;
}
