#include "lxbackground/background_picture.h"

#include "plugin-api/picture_file.h"

#include <QPainter>

int pictureFrameCount(const QString& path)
{
    PictureFile file(path, kLargestPictureFile);
    QImageReader& reader = file.reader();
    if (!reader.canRead())
        return 0;
    // Formats without animation report 0 frames for a single picture.
    return std::max(1, reader.imageCount());
}

QImage readPictureFrame(const QString& path, int frame)
{
    PictureFile file(path, kLargestPictureFile);
    QImageReader& reader = file.reader();
    if (frame > 0 && !reader.jumpToImage(frame))
        return {};
    return reader.read();
}

int PreviewFrameCache::frameCount(const QString& path)
{
    auto known = m_frameCounts.constFind(path);
    if (known == m_frameCounts.constEnd())
        known = m_frameCounts.insert(path, pictureFrameCount(path));
    return known.value();
}

QImage PreviewFrameCache::frame(const QString& path, int frame)
{
    const QPair<QString, int> key(path, frame);
    auto known = m_frames.constFind(key);
    if (known == m_frames.constEnd())
        known = m_frames.insert(key, readPictureFrame(path, frame));
    return known.value();
}

void PreviewFrameCache::clear()
{
    m_frameCounts.clear();
    m_frames.clear();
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
