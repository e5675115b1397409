#include "model/area/region_preview.h"

#include <algorithm>
#include <cstring>

QImage previewFromPixelRows(const std::uint8_t* rows, qint64 length, int width, int height,
                            int border)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    picture.fill(Qt::black);
    const qint64 inner = qint64(width) - 2 * qint64(std::max(border, 0));
    if (!rows || inner <= 0)
        return picture;
    const qint64 rowBytes = inner * 3;
    const qint64 stride = (rowBytes + 3) / 4 * 4;
    const int first = std::max(border, 0);
    for (int row = first; row < height - first; ++row) {
        const qint64 offset = qint64(row - first) * stride;
        if (offset + rowBytes > length)
            break;
        std::memcpy(picture.scanLine(row) + qint64(first) * 3, rows + offset, size_t(rowBytes));
    }
    return picture;
}
