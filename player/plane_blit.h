#pragma once

// Copies an area's display planes into the whole screen's planes. The blit changes only the bits
// of its own rectangle, clipped to the screen, and leaves every other bit of the bytes it touches
// as it was. The screen planes belong to the caller.
//
// In a preview the screen planes are shared by every area's player, the border threads and the
// preview thread that reads them; they all touch the bytes only while they hold the planes' lock
// (PreviewPlanes::planesMutex), the blit once for the whole area. The preview thread thus never
// sees an area half blitted, and two writers of the same edge byte never lose each other's bits.

#include "player/area_planes.h"

#include <array>
#include <cstdint>
#include <mutex>

struct ScreenPlanes
{
    // Red, green, blue; planes the screen does not have are null.
    std::array<std::uint8_t*, kMaxColourPlanes> planes{};
    int width = 0;
    int rowBytes = 0;
    int rows = 0;
    // Held while the planes are written; null when nobody else reads or writes them meanwhile.
    std::mutex* lock = nullptr;
};

// The screen of `width` pixels whose planes are `planeBytes` bytes each: (width + 7) / 8 bytes a
// row, as many whole rows as fit.
ScreenPlanes screenPlanes(std::array<std::uint8_t*, kMaxColourPlanes> planes, int width,
                          int planeBytes, std::mutex* lock = nullptr);

// Blits the planes in use (the display's plane count) into `screen`.
void blitArea(const AreaPlanes& display, const ScreenPlanes& screen);
