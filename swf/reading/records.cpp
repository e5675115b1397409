#include "swf/reading/records.h"

namespace swf {

namespace {

constexpr double FixedEightEight = 256.0;

} // namespace

QRectF readRect(ByteReader& reader)
{
    reader.align();
    const int bits = int(reader.ubits(5));
    const double xMin = reader.sbits(bits);
    const double xMax = reader.sbits(bits);
    const double yMin = reader.sbits(bits);
    const double yMax = reader.sbits(bits);
    reader.align();
    return QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax));
}

QTransform readMatrix(ByteReader& reader)
{
    reader.align();
    double scaleX = 1;
    double scaleY = 1;
    double skew0 = 0;
    double skew1 = 0;
    if (reader.ubits(1)) {
        const int bits = int(reader.ubits(5));
        scaleX = reader.fbits(bits);
        scaleY = reader.fbits(bits);
    }
    if (reader.ubits(1)) {
        const int bits = int(reader.ubits(5));
        skew0 = reader.fbits(bits);
        skew1 = reader.fbits(bits);
    }
    const int bits = int(reader.ubits(5));
    const double translateX = reader.sbits(bits);
    const double translateY = reader.sbits(bits);
    reader.align();
    // x' = x * scaleX + y * skew1 + tx, y' = x * skew0 + y * scaleY + ty
    return QTransform(scaleX, skew0, skew1, scaleY, translateX, translateY);
}

QColor readRgb(ByteReader& reader)
{
    const int red = reader.u8();
    const int green = reader.u8();
    const int blue = reader.u8();
    return QColor(red, green, blue);
}

QColor readRgba(ByteReader& reader)
{
    QColor color = readRgb(reader);
    color.setAlpha(reader.u8());
    return color;
}

ColorTransform readColorTransform(ByteReader& reader, bool withAlpha)
{
    reader.align();
    ColorTransform transform;
    const bool hasAdd = reader.ubits(1);
    const bool hasMultiply = reader.ubits(1);
    const int bits = int(reader.ubits(4));
    const int channels = withAlpha ? 4 : 3;
    if (hasMultiply) {
        for (int i = 0; i < channels; ++i)
            transform.multiply[i] = reader.sbits(bits) / FixedEightEight;
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i)
            transform.add[i] = reader.sbits(bits);
    }
    reader.align();
    return transform;
}

} // namespace swf
