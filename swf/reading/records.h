#pragma once

// The small records that many tags share: rectangles, matrices, colours and colour transforms.
// Each reads from a ByteReader and leaves a failure in it when the bytes run out.

#include "swf/playing/color_transform.h"
#include "swf/reading/byte_reader.h"

#include <QColor>
#include <QRectF>
#include <QTransform>

namespace swf {

QRectF readRect(ByteReader& reader);
QTransform readMatrix(ByteReader& reader);
QColor readRgb(ByteReader& reader);
QColor readRgba(ByteReader& reader);
// The 8.8 fixed-point colour transform, with or without its alpha terms.
ColorTransform readColorTransform(ByteReader& reader, bool withAlpha);

} // namespace swf
