#pragma once

// Reading and drawing a written movie in one call, for the pixel tests.

#include "swf/swf_error.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace swftest {

// The plain colours the test movies draw with.
inline const QColor White(255, 255, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Green(0, 255, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Black(0, 0, 0);

struct Rendered
{
    swf::SwfError error = swf::SwfError::None;
    QImage image; // RGB32; null on error
};

// Frame `frame` (1-based) of `file` at `width` x `height` pixels (the stage size when 0).
Rendered renderMovie(const QByteArray& file, int frame, int width = 0, int height = 0,
                     bool antialias = false);

// Each channel within `tolerance` of the expected colour.
bool near(QRgb actual, const QColor& expected, int tolerance = 0);

} // namespace swftest
