#pragma once

// A colour transform of a placed object: each channel multiplied, then offset, then held to
// 0..255. Transforms of nested objects compose into one, applied to colours as they are drawn.

#include <QColor>
#include <QImage>

namespace swf {

struct ColorTransform
{
    // Red, green, blue, alpha.
    double multiply[4] = {1, 1, 1, 1};
    double add[4] = {0, 0, 0, 0}; // in 0..255 steps

    bool isIdentity() const;
    QColor apply(const QColor& color) const;
    // This transform applied after `inner`: the one of a child placed inside this object.
    ColorTransform after(const ColorTransform& inner) const;
    // A copy of a premultiplied image with every pixel transformed.
    QImage apply(const QImage& image) const;
};

} // namespace swf
