#include "lxedit/render/plane_geometry.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kMaxSide = 65535;
constexpr int kDefaultThreshold = 30;

// Bit `plane` of eight column bytes as one byte, the first column in the most significant bit.
// Multiplying gathers the eight bits (one at the bottom of each byte) into the top byte.
unsigned packEightColumns(const std::uint8_t* columns, int plane)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, columns, sizeof(bytes));
    if constexpr (std::endian::native == std::endian::big)
        bytes = __builtin_bswap64(bytes);
    const std::uint64_t bits = (bytes >> plane) & 0x0101010101010101u;
    return unsigned((bits * 0x8040201008040201u) >> 56);
}

} // namespace

std::optional<PlaneGeometry> PlaneGeometry::of(const EditorItemRecord& record)
{
    const qint64 left = qint64(record.x) + record.borderWidth;
    const qint64 width = qint64(record.width) - 2 * qint64(record.borderWidth);
    const qint64 height = qint64(record.height) - 2 * qint64(record.borderWidth);
    if (record.borderWidth < 0 || width < 1 || height < 1 || width > kMaxSide ||
        height > kMaxSide || width * height > kMaxPagePixels || record.colorType < 0 ||
        record.colorType > 2)
        return std::nullopt;
    PlaneGeometry geometry;
    geometry.bitOffset = int(((left % 8) + 8) % 8);
    geometry.width = int(width);
    geometry.height = int(height);
    geometry.planes = record.colorType + 1;
    geometry.threshold = record.textThreshold >= 1 && record.textThreshold <= 255
                             ? record.textThreshold
                             : kDefaultThreshold;
    return geometry;
}

bool PagePixels::columnLit(int column) const
{
    for (int row = 0; row < height; ++row) {
        if (at(column, row) != 0)
            return true;
    }
    return false;
}

void appendPlanes(const PagePixels& pixels, int columns, const PlaneGeometry& geometry,
                  QByteArray& data)
{
    const qint64 start = data.size();
    data.resize(start + geometry.pageBytes(), '\0');
    auto* page = reinterpret_cast<std::uint8_t*>(data.data() + start);
    const int shown = std::min({columns, pixels.width, geometry.width});
    const int rows = std::min(pixels.height, geometry.height);
    const int offset = geometry.bitOffset;
    for (int plane = 0; plane < geometry.planes; ++plane) {
        const std::uint8_t mask = std::uint8_t(1u << plane);
        std::uint8_t* planeBytes = page + plane * geometry.planeBytes();
        for (int row = 0; row < rows; ++row) {
            std::uint8_t* rowBytes = planeBytes + qint64(row) * geometry.rowBytes();
            const std::uint8_t* source = pixels.lit.data() + std::size_t(row) * pixels.width;
            int column = 0;
            for (; column + 8 <= shown; column += 8) {
                const unsigned packed = packEightColumns(source + column, plane);
                rowBytes[column / 8] |= std::uint8_t(packed >> offset);
                if (offset != 0)
                    rowBytes[column / 8 + 1] |= std::uint8_t(packed << (8 - offset));
            }
            for (; column < shown; ++column) {
                if (source[column] & mask) {
                    const int bit = offset + column;
                    rowBytes[bit / 8] |= std::uint8_t(0x80u >> (bit % 8));
                }
            }
        }
    }
}
