#pragma once

// Taking a composed preview frame out of the planes that the preview threads share: the picture
// of B,G,R bytes is copied into a QImage under the planes' lock, and the planes learn that the
// frame was taken, so that the preview may post the next one.

#include <QImage>

struct PreviewPlanes;

// The picture of a width x height screen at `zoom` (zoom x width by zoom x height pixels) as an
// RGB32 image of its own; `framePosted` is cleared. A null image when `rgb` is smaller than the
// picture it should hold. `spare`, an earlier picture that nobody else holds any more, lends its
// pixels when it has the picture's size: the picture of a large screen is megabytes that a new
// image would take fresh from the system at every frame.
QImage TakePreviewPicture(PreviewPlanes& planes, int zoom, int width, int height,
                          QImage spare = {});
