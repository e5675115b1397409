#include "plugins/colour_text/frames/colour_text_planes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace colour_text {

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

// The frame's dots addressed by inner row and column.
class FrameDots
{
public:
    FrameDots(std::uint8_t* frame, const TextFrameGeometry& geometry)
        : m_frame(frame)
        , m_geometry(geometry)
    {}

    unsigned colour(int row, int column) const
    {
        unsigned bits = 0;
        for (int plane = 0; plane < m_geometry.planes; ++plane) {
            if ((*byteOf(plane, row, column) & maskOf(column)) != 0)
                bits |= 1u << plane;
        }
        return bits;
    }
    void setColour(int row, int column, unsigned bits)
    {
        for (int plane = 0; plane < m_geometry.planes; ++plane) {
            std::uint8_t* byte = byteOf(plane, row, column);
            if ((bits & (1u << plane)) != 0)
                *byte = std::uint8_t(*byte | maskOf(column));
            else
                *byte = std::uint8_t(*byte & ~maskOf(column));
        }
    }

    // Lit in any plane, one flag per inner dot, rows of w0.
    std::vector<std::uint8_t> litMap() const
    {
        std::vector<std::uint8_t> lit(std::size_t(m_geometry.w0) * std::size_t(m_geometry.h0));
        for (int row = 0; row < m_geometry.h0; ++row) {
            for (int column = 0; column < m_geometry.w0; ++column)
                lit[index(row, column)] = colour(row, column) != 0 ? 1 : 0;
        }
        return lit;
    }
    std::size_t index(int row, int column) const
    {
        return std::size_t(row) * std::size_t(m_geometry.w0) + std::size_t(column);
    }

private:
    std::uint8_t* byteOf(int plane, int row, int column) const
    {
        const int bit = m_geometry.lead + column;
        return m_frame + plane * m_geometry.planeBytes() + std::int64_t(row) * m_geometry.rowBytes +
               bit / 8;
    }
    std::uint8_t maskOf(int column) const
    {
        return std::uint8_t(0x80u >> ((m_geometry.lead + column) % 8));
    }

    std::uint8_t* m_frame;
    const TextFrameGeometry& m_geometry;
};

} // namespace

void BitmapToPlanes(std::uint8_t* frame, const TextFrameGeometry& geometry, const QImage& picture,
                    int threshold, bool filterWhite)
{
    std::memset(frame, 0, std::size_t(geometry.frameLength()));
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(geometry.h0, rgb.height());
    const int end = std::min(geometry.lead + geometry.w0, rgb.width());
    const bool green = geometry.planes >= 2;
    const bool blue = geometry.planes >= 3;
    const std::int64_t planeBytes = geometry.planeBytes();
    // Black never lights, or with the filter white never does.
    const QRgb filtered = filterWhite ? kWhite : 0;
    for (int y = 0; y < rows; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* red = frame + std::int64_t(y) * geometry.rowBytes;
        for (int x = geometry.lead; x < end; ++x) {
            const QRgb pixel = pixels[x] & 0xFFFFFF;
            if (pixel == filtered)
                continue;
            const std::uint8_t mask = std::uint8_t(0x80u >> (x % 8));
            if (qRed(pixel) >= threshold)
                red[x / 8] |= mask;
            if (green && qGreen(pixel) >= threshold)
                red[planeBytes + x / 8] |= mask;
            if (blue && qBlue(pixel) >= threshold)
                red[2 * planeBytes + x / 8] |= mask;
        }
    }
}

void MakeHollow(std::uint8_t* frame, const TextFrameGeometry& geometry)
{
    FrameDots dots(frame, geometry);
    const std::vector<std::uint8_t> lit = dots.litMap();
    const int w = geometry.w0;
    const int h = geometry.h0;
    // Only a dot inside both of its runs goes dark; the area's edges end every run.
    for (int row = 1; row + 1 < h; ++row) {
        for (int column = 1; column + 1 < w; ++column) {
            if (lit[dots.index(row, column)] && lit[dots.index(row, column - 1)] &&
                lit[dots.index(row, column + 1)] && lit[dots.index(row - 1, column)] &&
                lit[dots.index(row + 1, column)])
                dots.setColour(row, column, 0);
        }
    }
}

unsigned StrokeColourPlanes(int strokeColorIndex)
{
    static constexpr unsigned kPlanes[] = {0b001, 0b010, 0b011, 0b100, 0b101, 0b110, 0b111};
    if (strokeColorIndex < 0 || strokeColorIndex >= int(std::size(kPlanes)))
        return 0;
    return kPlanes[strokeColorIndex];
}

void AddStroke(std::uint8_t* frame, const TextFrameGeometry& geometry, unsigned colourPlanes)
{
    if (geometry.planes < 2)
        return;
    FrameDots dots(frame, geometry);
    const std::vector<std::uint8_t> lit = dots.litMap();
    const int w = geometry.w0;
    const int h = geometry.h0;
    const auto nextToLit = [&](int row, int column) {
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, h - 1); ++r) {
            for (int c = std::max(column - 1, 0); c <= std::min(column + 1, w - 1); ++c) {
                if (lit[dots.index(r, c)])
                    return true;
            }
        }
        return false;
    };
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            if (!lit[dots.index(row, column)] && nextToLit(row, column))
                dots.setColour(row, column, colourPlanes);
        }
    }
}

} // namespace colour_text
