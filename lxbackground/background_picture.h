#pragma once

// Reading the pictures of a background type and drawing them onto a preview: shared by the
// library's tiles and the type editor.

#include <QImage>
#include <QSize>
#include <QString>

// The number of frames of a picture file along the time dimension; 0 when it does not load.
int pictureFrameCount(const QString& path);

// Frame `frame` of a picture file; a null image when it does not load.
QImage readPictureFrame(const QString& path, int frame = 0);

// The picture stretched from its whole area onto a black preview of `size` (the aspect ratio is
// not kept).
QImage stretchedPreview(const QImage& picture, QSize size);
