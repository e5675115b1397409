#include "tests/player/area_block_support.h"

namespace blocktest {

namespace {

void put16(Bytes& bytes, std::size_t at, int value)
{
    bytes[at] = std::uint8_t(value >> 8);
    bytes[at + 1] = std::uint8_t(value);
}

} // namespace

Bytes frame(const AreaGeometry& area, int planes,
            const std::function<bool(int plane, int r, int c)>& lit)
{
    AreaPlanes frame(area, planes);
    for (int plane = 0; plane < planes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            for (int c = 0; c < area.width; ++c)
                frame.setPixel(plane, r, c, lit(plane, r, c));
        }
    }
    Bytes bytes;
    for (int plane = 0; plane < planes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            const std::uint8_t* row = frame.row(plane, r);
            bytes.insert(bytes.end(), row, row + frame.rowBytes());
        }
    }
    return bytes;
}

Bytes markedFrame(const AreaGeometry& area, int n)
{
    return frame(area, 1, [n](int, int r, int c) { return r == 0 && c < n; });
}

Bytes pageHeader(const Page& page)
{
    Bytes bytes(20, 0);
    bytes[0] = std::uint8_t(page.display);
    bytes[1] = std::uint8_t(page.clear);
    put16(bytes, 2, page.speed);
    put16(bytes, 4, page.clearSpeed);
    bytes[6] = std::uint8_t(page.dwell);
    put16(bytes, 7, page.frameCount);
    bytes[9] = page.still ? 1 : 0;
    return bytes;
}

Bytes block(const Header& header, const Bytes& data)
{
    Bytes bytes(40, 0);
    bytes[1] = std::uint8_t(header.mode);
    put16(bytes, 2, header.area.x);
    put16(bytes, 4, header.area.y);
    put16(bytes, 6, header.area.width);
    put16(bytes, 8, header.area.height);
    bytes[11] = std::uint8_t(header.display);
    put16(bytes, 12, header.speed);
    bytes[14] = std::uint8_t(header.clear);
    put16(bytes, 15, header.clearSpeed);
    put16(bytes, 24, header.textEnd);
    bytes[31] = std::uint8_t(header.dwell);
    const std::uint32_t length = header.dataLength.value_or(std::uint32_t(data.size()));
    put16(bytes, 32, int(length >> 16));
    put16(bytes, 34, int(length & 0xFFFF));
    bytes[39] = 40;
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

Bytes concat(const std::vector<Bytes>& parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

Picture picture(const AreaPlanes& planes, int plane)
{
    Picture rows;
    for (int r = 0; r < planes.height(); ++r) {
        std::string row;
        for (int c = 0; c < planes.width(); ++c)
            row += planes.pixel(plane, r, c) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

AreaPlanes planesOf(const AreaGeometry& area, const Picture& rows)
{
    return planesWhere(area, 1, [&rows](int r, int c) {
        return rows.at(std::size_t(r)).at(std::size_t(c)) == '#';
    });
}

AreaPlanes planesWhere(const AreaGeometry& area, int planes,
                       const std::function<bool(int r, int c)>& lit)
{
    AreaPlanes result(area, planes);
    for (int plane = 0; plane < planes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            for (int c = 0; c < area.width; ++c)
                result.setPixel(plane, r, c, lit(r, c));
        }
    }
    return result;
}

} // namespace blocktest
