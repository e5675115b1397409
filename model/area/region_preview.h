#pragma once

// The preview picture of an area from the pixel rows its item plug-in draws (RenderPreview).

#include <QImage>

#include <cstdint>

// A width x height picture (view pixels) whose outer frame of `border` pixels stays black (the
// area's own border is drawn elsewhere) and whose inside is taken from `rows`: 24-bit pixels, red
// first, each row of (width - 2 * border) pixels padded to a multiple of 4 bytes, top row first.
// Rows that `length` bytes do not hold in full stay black. A null picture when the size is empty
// or cannot be allocated.
QImage previewFromPixelRows(const std::uint8_t* rows, qint64 length, int width, int height,
                            int border);
