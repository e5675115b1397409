#include "color_transform.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

int channel(double value)
{
    return int(std::clamp(std::lround(value), 0l, 255l));
}

} // namespace

bool ColorTransform::isIdentity() const
{
    for (int i = 0; i < 4; ++i) {
        if (multiply[i] != 1 || add[i] != 0)
            return false;
    }
    return true;
}

QColor ColorTransform::apply(const QColor& color) const
{
    const int in[4] = {color.red(), color.green(), color.blue(), color.alpha()};
    int out[4] = {};
    for (int i = 0; i < 4; ++i)
        out[i] = channel(in[i] * multiply[i] + add[i]);
    return QColor(out[0], out[1], out[2], out[3]);
}

ColorTransform ColorTransform::after(const ColorTransform& inner) const
{
    ColorTransform combined;
    for (int i = 0; i < 4; ++i) {
        combined.multiply[i] = multiply[i] * inner.multiply[i];
        combined.add[i] = multiply[i] * inner.add[i] + add[i];
    }
    return combined;
}

QImage ColorTransform::apply(const QImage& image) const
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QColor transformed = apply(QColor::fromRgba(row[x]));
            row[x] = transformed.rgba();
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace swf
