#pragma once

// The frames of a multi-colour text area as its preview player copies them: the frame block that
// the plug-in's BuildFrameData returns, read once, and the copy of one frame into the screen's
// planes. The block is big-endian:
//
//   0 x0, 2 y0, 4 w0, 6 h0 (16-bit each: the area inside its border), 8 frame length (32-bit),
//   12 pause after each pass in seconds, 13 milliseconds per frame (16-bit), 15 effect,
//   16 play count (32-bit), 20 play-count flag (bit 0), 21 zero; from 22 on the frames, each the
//   planes in use (red, green, blue) of h0 rows of the same number of bytes, a row starting at
//   screen column x0 - x0 mod 8.
//
// Frames are read into planes of their own, so nothing of the block is read after the start, and
// a row's bits outside the area never reach the screen.

#include "player/area_planes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct ScreenPlanes;

struct ColourTextTiming
{
    int pause_s = 0;
    int interval_ms = 0;
    bool playCountOn = false;
    std::uint32_t playCount = 0;
};

class ColourTextFrames
{
public:
    static constexpr int kHeaderBytes = 22;

    // The first `frameCount` frames of `block` for a screen of `colourType` (0..2); frames the
    // block does not hold whole are left out. Nullopt when nothing can play: no frame, an area
    // without width or height, an unknown colour type, or a frame length that is not the planes'
    // h0 rows of a row length holding x0 mod 8 + w0 bits.
    static std::optional<ColourTextFrames> read(std::span<const std::uint8_t> block, int colourType,
                                                int frameCount);

    int frameCount() const { return int(m_frames.size()); }
    const AreaGeometry& geometry() const { return m_frames.front().geometry(); }
    const ColourTextTiming& timing() const { return m_timing; }

    // Frame `index` into the screen: only the bits of the area's rectangle change, and rows and
    // columns off the screen are left out.
    void copyFrame(int index, const ScreenPlanes& screen) const;

private:
    ColourTextFrames() = default;

    std::vector<AreaPlanes> m_frames;
    ColourTextTiming m_timing;
};
