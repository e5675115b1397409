#pragma once

// PreviewFrame: everything the preview of one program needs: the screen's size, LED zoom and
// colour type, the program's place in its screen and its schedule, one entry per area of its
// frame data and plug-in table, the borders of the areas that have one and the program's own
// border, the three 1-bit colour planes that the areas' players and the border threads draw
// into, and the 24-bit buffer in which the preview thread composes the enlarged picture.
//
// The item toolbar owns the records and fills them before a preview starts; the preview threads
// read them. The areas' frame data and the plug-in tables belong to the document and the plug-in
// host; the planes and the border records are shared with the threads that draw them, so that a
// thread that ends late never writes into freed memory.

#include "platform/threads/window_message.h"
#include "player/borders/area_border_record.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct FrameDataResult;
struct ItemPluginFunctions;

// Posted to a frame's target when its picture is ready (the frame protocol of preview_run.h).
constexpr MessageId kPreviewFrameReady = 0x40A;

struct PreviewPlanes
{
    // Rows of PreviewPlaneRowBytes(width) bytes, `height` rows each; the most significant bit of
    // a byte is the leftmost LED.
    std::vector<std::uint8_t> red;
    std::vector<std::uint8_t> green;
    std::vector<std::uint8_t> blue;
    // The areas' players and the border threads draw into the planes, and the preview thread
    // copies them, only under this lock, each a whole blit, border step or copy at a time.
    std::mutex planesMutex;
    // zoom x height rows of PreviewRgbRowBytes(zoom, width) bytes: pixels in blue, green, red
    // order, each row padded to a multiple of 4 bytes.
    std::vector<std::uint8_t> rgb;
    // The preview thread writes `rgb`, and the window that shows it reads it, under this lock.
    std::mutex rgbMutex;
    // Set by the preview thread when it posts the frame message, cleared by the window once it
    // has taken the picture: no second message is posted while one waits, so a slow window
    // never lets frames pile up in its queue.
    std::atomic<bool> framePosted{false};
};

// When a program may play on the screen, as the controller decides it.
struct ProgramSchedule
{
    // 1: plays for lengthSeconds; otherwise until every area has played once.
    int playType = 0;
    int lengthSeconds = 0;
    // Sunday first.
    std::array<bool, 7> weekdays{true, true, true, true, true, true, true};
    // Seconds of the day; the end is exclusive.
    bool timeWindow = false;
    int timeStart = 0;
    int timeEnd = 0;
    // Whole days as seconds since 1970 (local dates counted as UTC); the end day is included.
    bool dateWindow = false;
    qint64 dateStart = 0;
    qint64 dateEnd = 0;
};

struct PreviewFrame
{
    int zoom = 1;  // LED size in pixels, 1 to 3
    int width = 0; // the screen in LEDs
    int height = 0;
    // The planes in use: 0, 1, 2 = red; red and green; red, green and blue.
    int colourType = 0;
    // The program's place among its screen's programs.
    int programIndex = 0;
    ProgramSchedule schedule;
    // One per area of the program, in area order.
    std::vector<FrameDataResult*> frameData;
    // One for each area that has a border pattern of its own, in area order: the list may be
    // shorter than the area list.
    std::vector<std::shared_ptr<const AreaBorderRecord>> borders;
    // The program's magic border around the whole screen; null when it has none.
    std::shared_ptr<const AreaBorderRecord> programBorder;
    // One per area, in area order; null for an area whose plug-in is not loaded.
    std::vector<ItemPluginFunctions*> plugins;
    // The window that receives the composed frames.
    WindowHandle target = nullptr;
    // Allocated anew, all zero, at every fill.
    std::shared_ptr<PreviewPlanes> planes;
};

// The bytes of one plane row: (width + 7) / 8.
int PreviewPlaneRowBytes(int width);
// The bytes of one row of the composed picture: zoom x width pixels of 3 bytes, padded to 4.
int PreviewRgbRowBytes(int zoom, int width);
// Planes and picture for a zoom x width x height screen, all zero.
std::shared_ptr<PreviewPlanes> ZeroedPreviewPlanes(int zoom, int width, int height);
