#include "player/plane_blit.h"

#include <algorithm>
#include <atomic>
#include <vector>

ScreenPlanes screenPlanes(std::array<std::uint8_t*, kMaxColourPlanes> planes, int width,
                          int planeBytes)
{
    ScreenPlanes screen;
    screen.planes = planes;
    screen.width = std::max(width, 0);
    screen.rowBytes = (screen.width + 7) / 8;
    screen.rows = screen.rowBytes > 0 ? std::max(planeBytes, 0) / screen.rowBytes : 0;
    return screen;
}

namespace {

// The bits of the area's row byte i that land on the screen. The area's rows keep the screen's
// byte alignment, so its byte i is screen byte x / 8 + i.
std::uint8_t screenMask(const AreaPlanes& display, const ScreenPlanes& screen, int i)
{
    const int firstBit = (display.geometry().x / 8 + i) * 8;
    const int pixelsLeft = screen.width - firstBit;
    if (pixelsLeft <= 0)
        return 0;
    const auto onScreen = std::uint8_t(pixelsLeft >= 8 ? 0xFF : 0xFF << (8 - pixelsLeft));
    return display.areaMask()[i] & onScreen;
}

// Puts the bits of `from` under `mask` into the screen byte. The screen planes are shared, without
// a lock, with the border threads of a preview, whose rings may share a byte with the area: the
// bits outside the mask are never written, so a border's bit set meanwhile is not lost.
void putMasked(std::uint8_t& to, std::uint8_t from, std::uint8_t mask)
{
    std::atomic_ref<std::uint8_t> byte(to);
    if (mask == 0xFF) {
        byte.store(from, std::memory_order_relaxed);
    } else if (mask != 0) {
        byte.fetch_or(std::uint8_t(from & mask), std::memory_order_relaxed);
        byte.fetch_and(std::uint8_t(~mask | from), std::memory_order_relaxed);
    }
}

} // namespace

void blitArea(const AreaPlanes& display, const ScreenPlanes& screen)
{
    const AreaGeometry& area = display.geometry();
    const int firstByte = area.x / 8;
    const int bytes = std::min(display.rowBytes(), screen.rowBytes - firstByte);
    const int rows = std::min(display.height(), screen.rows - area.y);
    if (bytes <= 0 || rows <= 0)
        return;
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        masks[std::size_t(i)] = screenMask(display, screen, i);
    for (int plane = 0; plane < display.planeCount(); ++plane) {
        std::uint8_t* target = screen.planes[std::size_t(plane)];
        if (!target)
            continue;
        for (int r = 0; r < rows; ++r) {
            std::uint8_t* to = target + std::size_t(area.y + r) * std::size_t(screen.rowBytes) +
                               std::size_t(firstByte);
            const std::uint8_t* from = display.row(plane, r);
            for (int i = 0; i < bytes; ++i)
                putMasked(to[i], from[i], masks[std::size_t(i)]);
        }
    }
}
