#include "player/colour_text_player_frames.h"

#include "player/plane_blit.h"

#include <algorithm>

namespace {

std::uint32_t bigEndian(std::span<const std::uint8_t> block, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | block[at + std::size_t(i)];
    return value;
}

// The row length of a frame, or 0 when the frame length is not the planes' h0 rows of a row that
// holds the area's bits.
std::uint64_t frameRowBytes(const AreaGeometry& area, int planes, std::uint64_t frameLength)
{
    const std::uint64_t rows = std::uint64_t(planes) * std::uint64_t(area.height);
    if (frameLength == 0 || frameLength % rows != 0)
        return 0;
    const std::uint64_t rowBytes = frameLength / rows;
    return rowBytes * 8 >= std::uint64_t(area.bitOffset() + area.width) ? rowBytes : 0;
}

// One frame of the block (planes one after another, rows of `rowBytes`) as the area's planes.
AreaPlanes readFrame(const std::uint8_t* frame, const AreaGeometry& area, int planes,
                     std::size_t rowBytes)
{
    AreaPlanes read(area, planes);
    const std::size_t planeBytes = rowBytes * std::size_t(area.height);
    for (int plane = 0; plane < planes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            const std::uint8_t* from =
                frame + std::size_t(plane) * planeBytes + std::size_t(r) * rowBytes;
            std::uint8_t* to = read.row(plane, r);
            for (int i = 0; i < read.rowBytes(); ++i)
                to[i] = from[i] & read.areaMask()[i];
        }
    }
    return read;
}

} // namespace

std::optional<ColourTextFrames> ColourTextFrames::read(std::span<const std::uint8_t> block,
                                                       int colourType, int frameCount)
{
    if (block.size() < std::size_t(kHeaderBytes) || colourType < 0 || colourType > 2 ||
        frameCount <= 0)
        return std::nullopt;
    const AreaGeometry area{int(bigEndian(block, 0, 2)), int(bigEndian(block, 2, 2)),
                            int(bigEndian(block, 4, 2)), int(bigEndian(block, 6, 2))};
    if (area.width <= 0 || area.height <= 0)
        return std::nullopt;
    const int planes = colourType + 1;
    const std::uint64_t frameLength = bigEndian(block, 8, 4);
    const std::uint64_t rowBytes = frameRowBytes(area, planes, frameLength);
    if (rowBytes == 0)
        return std::nullopt;
    const std::uint64_t whole = (block.size() - std::size_t(kHeaderBytes)) / frameLength;
    const int count = int(std::min<std::uint64_t>(std::uint64_t(frameCount), whole));
    if (count <= 0)
        return std::nullopt;

    ColourTextFrames frames;
    frames.m_timing.pause_s = block[12];
    frames.m_timing.interval_ms = int(bigEndian(block, 13, 2));
    frames.m_timing.playCount = bigEndian(block, 16, 4);
    frames.m_timing.playCountOn = (block[20] & 1) != 0;
    frames.m_frames.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        frames.m_frames.push_back(
            readFrame(block.data() + kHeaderBytes + std::size_t(i) * std::size_t(frameLength), area,
                      planes, std::size_t(rowBytes)));
    return frames;
}

void ColourTextFrames::copyFrame(int index, const ScreenPlanes& screen) const
{
    if (index >= 0 && index < frameCount())
        blitArea(m_frames[std::size_t(index)], screen);
}
