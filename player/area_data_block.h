#pragma once

// The byte block in which an item plug-in hands one area's animated content to the preview: a
// 40-byte header (the area's place, its effects, speeds and dwell, the data length) followed by
// the area's frames as 1-bit colour planes, in one of two modes: '0' a single run of frames that
// all play with the header's effects, '1' a chain of pages, each a 20-byte page header with its
// own effects followed by its frames. Numbers are big-endian.
//
// The reader never reads beyond the block: the data length is the smaller of the header's and
// the bytes present, only whole frames play, a page header that does not fit ends the chain, a
// page whose frames do not fit is cut to those that do, and a page without frames is skipped.
// What it returns describes the block; the bytes stay the caller's.

#include "player/area_planes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr std::size_t kAreaHeaderBytes = 40;
constexpr std::size_t kAreaPageHeaderBytes = 20;
// The text item's text end when it was not measured.
constexpr int kTextEndNotMeasured = 0xFFFF;

// Where the 40-byte header keeps its fields (big-endian words), for the plug-ins that write
// blocks and the reader alike.
namespace areaheader {
enum Byte : std::size_t {
    kMode = 1,
    kX = 2, // 16 bits each: the area's place and size in LEDs
    kY = 4,
    kWidth = 6,
    kHeight = 8,
    kDisplayEffect = 11,
    kSpeed = 12, // 16 bits: ms per display step
    kClearEffect = 14,
    kClearSpeed = 15, // 16 bits
    kTextEnd = 24,    // 16 bits
    kDwell = 30,      // 16 bits of seconds, of which the player reads the low byte
    kDataLength = 32, // 32 bits
    kDataOffset = 36, // 32 bits: where the data section starts, 40
};
} // namespace areaheader

struct AreaEffects
{
    int displayEffect = 0;
    int clearEffect = 0;
    int speed_ms = 0;      // slept after each display step
    int clearSpeed_ms = 0; // slept after each clear step
    int dwell_s = 0;
};

// One page as it plays. A single-page block has one, with the header's effects.
struct AreaPageHeader
{
    AreaEffects effects;
    // Each frame is shown at once and not cleared (display 0, clear 201, dwell 0, already put
    // into `effects`), so the frames follow each other at the page's speed.
    bool still = false;
    int frameCount = 0;
    // Where the page's first frame lies in the data section.
    std::size_t firstFrame = 0;
};

struct AreaDataBlock
{
    static constexpr char kSinglePage = '0';
    static constexpr char kPaged = '1';

    char mode = 0;
    AreaGeometry geometry;
    // The header's effects; speeds of 0 are already raised to 1 ms.
    AreaEffects effects;
    int textEnd = 0;
    int planeCount = 1;
    // The data section (from byte 40), cut to the bytes present; it points into the caller's block.
    std::span<const std::uint8_t> data;
    // Pages with at least one whole frame, in order. Empty when nothing plays: an unknown mode,
    // an empty area, or no whole frame.
    std::vector<AreaPageHeader> pages;

    std::size_t frameBytes() const
    {
        return std::size_t(geometry.planeBytes()) * std::size_t(planeCount);
    }
    bool playable() const { return !pages.empty(); }
    // True when a page (or the header) plays random effects.
    bool usesRandomEffects() const;
};

enum class AreaBlockFault {
    None,
    TooShort,          // under 40 bytes
    UnknownColourType, // the screen's colour type is not 0, 1 or 2
};

struct AreaBlockResult
{
    AreaBlockFault fault = AreaBlockFault::None;
    std::optional<AreaDataBlock> block;
};

// Reads `bytes` for a screen of `colourType` (0, 1, 2 = one, two, three planes).
AreaBlockResult readAreaDataBlock(std::span<const std::uint8_t> bytes, int colourType);

const char* areaBlockFaultText(AreaBlockFault fault);
