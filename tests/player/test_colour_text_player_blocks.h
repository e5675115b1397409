#pragma once

// Frame blocks of multi-colour text areas for the player's tests: the 22-byte big-endian header
// and frames whose lit bits the test chooses, rows of the row length it chooses.

#include <cstdint>
#include <functional>
#include <vector>

namespace colourtexttest {

using Bytes = std::vector<std::uint8_t>;

struct BlockHeader
{
    int x0 = 0;
    int y0 = 0;
    int w0 = 8;
    int h0 = 1;
    int planes = 1;
    int rowBytes = 1;
    int pause_s = 0;
    int interval_ms = 5;
    std::uint32_t playCount = 1;
    bool playCountOn = false;

    std::uint32_t frameLength() const { return std::uint32_t(planes * h0 * rowBytes); }
};

inline void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * (width - 1 - i)));
}

// `frames` frames; bit (plane, row, inner column) of frame f is lit where `lit` says, at row bit
// x0 mod 8 + column. Bits of a row outside the area are lit where `litOutside` says.
inline Bytes
colourTextBlock(const BlockHeader& header, int frames,
                const std::function<bool(int frame, int plane, int row, int column)>& lit,
                bool litOutside = false)
{
    Bytes bytes(22 + std::size_t(frames) * header.frameLength(), 0);
    putBigEndian(bytes, 0, std::uint32_t(header.x0), 2);
    putBigEndian(bytes, 2, std::uint32_t(header.y0), 2);
    putBigEndian(bytes, 4, std::uint32_t(header.w0), 2);
    putBigEndian(bytes, 6, std::uint32_t(header.h0), 2);
    putBigEndian(bytes, 8, header.frameLength(), 4);
    bytes[12] = std::uint8_t(header.pause_s);
    putBigEndian(bytes, 13, std::uint32_t(header.interval_ms), 2);
    putBigEndian(bytes, 16, header.playCount, 4);
    bytes[20] = header.playCountOn ? 1 : 0;
    const int lead = header.x0 % 8;
    for (int f = 0; f < frames; ++f) {
        for (int plane = 0; plane < header.planes; ++plane) {
            for (int r = 0; r < header.h0; ++r) {
                const std::size_t row = 22 + std::size_t(f) * header.frameLength() +
                                        std::size_t((plane * header.h0 + r) * header.rowBytes);
                for (int bit = 0; bit < header.rowBytes * 8; ++bit) {
                    const int column = bit - lead;
                    const bool inside = column >= 0 && column < header.w0;
                    if (inside ? lit(f, plane, r, column) : litOutside)
                        bytes[row + std::size_t(bit / 8)] |= std::uint8_t(0x80 >> (bit % 8));
                }
            }
        }
    }
    return bytes;
}

// Frame f lights inner column f of every row of every plane: the frames tell themselves apart.
inline Bytes columnFrames(const BlockHeader& header, int frames)
{
    return colourTextBlock(header, frames,
                           [](int frame, int, int, int column) { return column == frame; });
}

} // namespace colourtexttest
