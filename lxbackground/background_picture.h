#pragma once

// Reading the pictures of a background type and drawing them onto a preview: shared by the
// library's tiles and the type editor.

#include <QHash>
#include <QImage>
#include <QPair>
#include <QSize>
#include <QString>

// The number of frames of a picture file along the time dimension; 0 when it does not load.
int pictureFrameCount(const QString& path);

// Frame `frame` of a picture file; a null image when it does not load.
QImage readPictureFrame(const QString& path, int frame = 0);

// The picture stretched from its whole area onto a black preview of `size` (the aspect ratio is
// not kept).
QImage stretchedPreview(const QImage& picture, QSize size);

// The frames a running preview shows, each decoded the first time it is asked for and kept until
// clear(): a preview cycles through the same frames several times a second. A file that does not
// load is remembered as such, so it is not read again on every tick either.
class PreviewFrameCache
{
public:
    // As pictureFrameCount.
    int frameCount(const QString& path);
    // As readPictureFrame.
    QImage frame(const QString& path, int frame = 0);
    void clear();

private:
    QHash<QString, int> m_frameCounts;
    QHash<QPair<QString, int>, QImage> m_frames;
};
