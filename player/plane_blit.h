#pragma once

// Copies an area's display planes into the whole screen's planes. The screen planes are shared
// by every area of a program and its preview thread; the blit changes only the bits of its own
// rectangle, clipped to the screen, and leaves every other bit of the bytes it touches as it
// was. The screen planes belong to the caller.

#include "player/area_planes.h"

#include <array>
#include <cstdint>

struct ScreenPlanes
{
    // Red, green, blue; planes the screen does not have are null.
    std::array<std::uint8_t*, kMaxColourPlanes> planes{};
    int width = 0;
    int rowBytes = 0;
    int rows = 0;
};

// The screen of `width` pixels whose planes are `planeBytes` bytes each: (width + 7) / 8 bytes a
// row, as many whole rows as fit.
ScreenPlanes screenPlanes(std::array<std::uint8_t*, kMaxColourPlanes> planes, int width,
                          int planeBytes);

// Blits the planes in use (the display's plane count) into `screen`.
void blitArea(const AreaPlanes& display, const ScreenPlanes& screen);
