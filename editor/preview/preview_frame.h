#pragma once

// PreviewFrame: everything the preview of one program needs: the screen's size and LED zoom, the
// program, one entry per area of its frame data and plug-in table, the borders of the areas that
// have one, the three 1-bit colour planes that the areas' players and the border threads draw
// into, and the 24-bit buffer in which the preview thread composes the enlarged picture.
//
// The item toolbar owns the records and fills them before a preview starts; the preview threads
// read them. The program, the areas' frame data and the plug-in tables belong to the document
// and the plug-in host; the planes and the border records are shared with the threads that draw
// them, so that a thread that ends late never writes into freed memory.

#include "player/area_border_record.h"

#include <cstdint>
#include <memory>
#include <vector>

class CProgram;
class CRegion;
class QObject;
struct FrameDataResult;
struct ItemPluginFunctions;
struct ScreenInfo;

struct PreviewPlanes
{
    // Rows of PreviewPlaneRowBytes(width) bytes, `height` rows each; the most significant bit of
    // a byte is the leftmost LED.
    std::vector<std::uint8_t> red;
    std::vector<std::uint8_t> green;
    std::vector<std::uint8_t> blue;
    // zoom x height rows of PreviewRgbRowBytes(zoom, width) bytes: pixels in blue, green, red
    // order, each row padded to a multiple of 4 bytes.
    std::vector<std::uint8_t> rgb;
};

struct PreviewFrame
{
    int zoom = 1;  // LED size in pixels, 1 to 3
    int width = 0; // the screen in LEDs
    int height = 0;
    CProgram* program = nullptr;
    // One per area of the program, in area order.
    std::vector<FrameDataResult*> frameData;
    // One for each area that has a border pattern of its own, in area order: the list may be
    // shorter than the area list.
    std::vector<std::shared_ptr<const AreaBorderRecord>> borders;
    // One per area, in area order; null for an area whose plug-in is not loaded.
    std::vector<ItemPluginFunctions*> plugins;
    // The window that receives the composed frames.
    QObject* target = nullptr;
    // Allocated anew, all zero, at every fill.
    std::shared_ptr<PreviewPlanes> planes;
};

// The bytes of one plane row: (width + 7) / 8.
int PreviewPlaneRowBytes(int width);
// The bytes of one row of the composed picture: zoom x width pixels of 3 bytes, padded to 4.
int PreviewRgbRowBytes(int zoom, int width);

// Whether the planes and pictures of `frames` previews of the screen can be allocated: a zoom of
// 1 to 3, a size of at least one LED and pictures of at most kMaxPreviewPixels pixels together.
constexpr long long kMaxPreviewPixels = 64LL * 1024 * 1024;
bool PreviewFits(const ScreenInfo& screen, int frames = 1);

// Fills `frame` for `program`: the screen's zoom and size, the target, fresh zeroed planes, the
// program's border pattern (when it has a border), and per area its frame data (built anew by its
// plug-in), its plug-in table and its border record. A multi-colour text area builds the frame
// data of all its pages: its page word is -1 during the call and restored after it. False, with
// `frame` unchanged, when the screen does not fit (PreviewFits).
bool FillPreviewFrame(PreviewFrame& frame, CProgram& program, QObject* target);

// The record of the area's own magic border; null when the area has no border or its pattern
// gives no planes.
std::shared_ptr<const AreaBorderRecord> BuildAreaBorderRecord(const CRegion& area);
