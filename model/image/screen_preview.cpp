#include "model/image/screen_preview.h"

#include "model/project/screen_info.h"

#include <QPainter>

namespace {

constexpr qint64 kMaxPictureSide = 16384;

} // namespace

QImage DrawScreenPreview(const ScreenInfo& screen, int topMargin)
{
    const int zoom = screen.zoom;
    if (screen.color == -1 || zoom < 1 || zoom > 3 || topMargin < 0)
        return {};
    const qint64 pictureWidth = qint64(zoom) * screen.width;
    const qint64 pictureHeight = topMargin + qint64(zoom) * screen.height;
    if (pictureWidth <= 0 || pictureHeight <= 0 || pictureWidth > kMaxPictureSide ||
        pictureHeight > kMaxPictureSide)
        return {};

    QImage picture(int(pictureWidth), int(pictureHeight), QImage::Format_RGB888);
    picture.fill(Qt::black);
    // A dot covers one pixel at zoom 1 and 2, and 2 x 2 pixels at zoom 3; the rest of its cell
    // stays black, which gives the canvas its grid.
    const int dotSide = zoom == 3 ? 2 : 1;
    const uchar unlit = qRed(kUnlitDotColour); // grey: the same byte in every channel
    for (int row = 0; row < screen.height; ++row) {
        for (int line = 0; line < dotSide; ++line) {
            uchar* pixels = picture.scanLine(topMargin + row * zoom + line);
            for (int column = 0; column < screen.width; ++column)
                std::fill_n(pixels + 3 * column * zoom, 3 * dotSide, unlit);
        }
    }

    QPainter painter(&picture);
    painter.fillRect(0, 0, picture.width(), topMargin, QColor(kPreviewBandColour));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}
