#include "swf/playing/color_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace swf {

namespace {

constexpr int ChannelValues = 256;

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
    // Each channel's 256 values transformed once, so that a pixel is four look-ups.
    std::array<std::array<uint8_t, ChannelValues>, 4> tables{};
    for (int i = 0; i < 4; ++i) {
        for (int value = 0; value < ChannelValues; ++value)
            tables[i][value] = uint8_t(channel(value * multiply[i] + add[i]));
    }
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = qUnpremultiply(in[x]);
            out[x] = qPremultiply(qRgba(tables[0][qRed(pixel)], tables[1][qGreen(pixel)],
                                        tables[2][qBlue(pixel)], tables[3][qAlpha(pixel)]));
        }
    }
    return result;
}

} // namespace swf
