#include "lxbackground/background_picture.h"

#include <QImageReader>
#include <QPainter>

int pictureFrameCount(const QString& path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return 0;
    // Formats without animation report 0 frames for a single picture.
    return std::max(1, reader.imageCount());
}

QImage readPictureFrame(const QString& path, int frame)
{
    QImageReader reader(path);
    if (frame > 0 && !reader.jumpToImage(frame))
        return {};
    return reader.read();
}

QImage stretchedPreview(const QImage& picture, QSize size)
{
    QImage preview(size, QImage::Format_RGB888);
    preview.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter painter(&preview);
        painter.drawImage(preview.rect(), picture.convertToFormat(QImage::Format_ARGB32));
    }
    return preview;
}
