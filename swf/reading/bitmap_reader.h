#pragma once

// Decodes the bitmaps of a movie into premultiplied ARGB images: JPEG bitmaps with shared
// tables, JPEG (or PNG, or GIF) bitmaps with their own tables and an optional zlib alpha plane,
// and the zlib lossless bitmaps (colour-mapped, 15-bit and 24/32-bit, with or without alpha).
// Each decoder checks the size against the caller's pixel allowance before it unpacks anything.

#include "swf/swf_error.h"

#include <QByteArray>
#include <QImage>

namespace swf {

// The largest bitmap decoded.
constexpr qint64 MaxBitmapPixels = 16 * 1024 * 1024;

struct DecodedBitmap
{
    SwfError error = SwfError::None;
    QImage image;
};

// A JPEG bitmap (or PNG, or GIF) of its own or after shared `tables` (empty when none). `alpha`
// is the zlib-packed alpha plane (empty when none; ignored for PNG and GIF data).
DecodedBitmap decodeJpegBitmap(const QByteArray& tables, const QByteArray& data,
                               const QByteArray& alpha, qint64 pixelAllowance);

// A lossless bitmap's fields after its character id: format, width, height, the colour-table
// size for format 3, then the zlib data.
DecodedBitmap decodeLosslessBitmap(const QByteArray& fields, bool withAlpha, qint64 pixelAllowance);

// JPEG data as one stream a decoder reads: an erroneous end-and-start pair at its head or
// between its tables and its image taken out.
QByteArray cleanJpeg(const QByteArray& data);

} // namespace swf
