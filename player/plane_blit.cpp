#include "player/plane_blit.h"

#include <algorithm>
#include <cstring>

ScreenPlanes screenPlanes(std::array<std::uint8_t*, kMaxColourPlanes> planes, int width,
                          int planeBytes, std::mutex* lock)
{
    ScreenPlanes screen;
    screen.planes = planes;
    screen.width = std::max(width, 0);
    screen.rowBytes = (screen.width + 7) / 8;
    screen.rows = screen.rowBytes > 0 ? std::max(planeBytes, 0) / screen.rowBytes : 0;
    screen.lock = lock;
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

std::uint8_t merged(std::uint8_t old, std::uint8_t area, std::uint8_t mask)
{
    return std::uint8_t((old & ~mask) | (area & mask));
}

// Copies the `count` bytes of a row's middle. Rows are short (a 512-LED row is 64 bytes), so the
// copy is made of 16-byte moves that the compiler inlines, the last one overlapping the one
// before: a call of the library's memcpy for every short row costs more than the copy itself.
void copyRowMiddle(std::uint8_t* to, const std::uint8_t* from, std::size_t count)
{
    constexpr std::size_t kChunk = 16;
    constexpr std::size_t kLongRow = 256;
    if (count >= kLongRow) {
        std::memcpy(to, from, count);
        return;
    }
    if (count < kChunk) {
        for (std::size_t at = 0; at < count; ++at)
            to[at] = from[at];
        return;
    }
    for (std::size_t at = 0; at + kChunk < count; at += kChunk)
        std::memcpy(to + at, from + at, kChunk);
    std::memcpy(to + count - kChunk, from + count - kChunk, kChunk);
}

// The part of each area row that lands on the screen. The area's bits are one run, and only the
// screen's last byte is cut short, so every byte of a row but the first and the last is the
// area's whole: those are copied, and only the two edge bytes are merged bit by bit.
struct RowSpan
{
    std::size_t bytes = 0;
    std::uint8_t firstMask = 0;
    std::uint8_t lastMask = 0;

    // `rows` rows, `toStride` and `fromStride` bytes apart.
    void blit(std::uint8_t* to, std::size_t toStride, const std::uint8_t* from,
              std::size_t fromStride, int rows) const
    {
        // An area whose both edges fall on byte boundaries, the usual case, needs no merge; one as
        // wide as the screen is then a single run of bytes, copied at once. Otherwise the rows of
        // an area as wide as the screen still follow each other without a gap.
        const bool wholeEdges = firstMask == 0xFF && lastMask == 0xFF;
        const bool backToBack = toStride == bytes && fromStride == bytes;
        if (wholeEdges && backToBack)
            std::memcpy(to, from, bytes * std::size_t(rows));
        else if (backToBack && bytes > 1)
            mergeBackToBack(to, from, rows);
        else if (wholeEdges)
            copyRows(to, toStride, from, fromStride, rows);
        else
            mergeRows(to, toStride, from, fromStride, rows);
    }

private:
    void copyRows(std::uint8_t* to, std::size_t toStride, const std::uint8_t* from,
                  std::size_t fromStride, int rows) const
    {
        const std::size_t count = bytes;
        for (int r = 0; r < rows; ++r, to += toStride, from += fromStride)
            copyRowMiddle(to, from, count);
    }

    // Rows as wide as both strides: the last byte of a row and the first of the next are
    // neighbours, merged as one pair.
    void mergeBackToBack(std::uint8_t* to, const std::uint8_t* from, int rows) const
    {
        const std::size_t count = bytes;
        const std::uint8_t pairMaskBytes[2] = {lastMask, firstMask};
        std::uint16_t pairMask = 0;
        std::memcpy(&pairMask, pairMaskBytes, 2);
        to[0] = merged(to[0], from[0], firstMask);
        for (int r = 0; r < rows; ++r, to += count, from += count) {
            copyRowMiddle(to + 1, from + 1, count - 2);
            if (r + 1 == rows)
                break;
            std::uint16_t old = 0;
            std::uint16_t area = 0;
            std::memcpy(&old, to + count - 1, 2);
            std::memcpy(&area, from + count - 1, 2);
            const auto pair = std::uint16_t((old & ~pairMask) | (area & pairMask));
            std::memcpy(to + count - 1, &pair, 2);
        }
        to[count - 1] = merged(to[count - 1], from[count - 1], lastMask);
    }

    void mergeRows(std::uint8_t* to, std::size_t toStride, const std::uint8_t* from,
                   std::size_t fromStride, int rows) const
    {
        // Locals: the compiler would otherwise read the members again after every byte written.
        const std::size_t end = bytes - 1;
        const std::uint8_t headMask = firstMask;
        const std::uint8_t tailMask = lastMask;
        for (int r = 0; r < rows; ++r, to += toStride, from += fromStride) {
            if (end == 0) {
                to[0] = merged(to[0], from[0], std::uint8_t(headMask & tailMask));
                continue;
            }
            // Both edges are read before the middle is written, so no load waits for a store.
            const std::uint8_t first = merged(to[0], from[0], headMask);
            const std::uint8_t last = merged(to[end], from[end], tailMask);
            copyRowMiddle(to + 1, from + 1, end - 1);
            to[0] = first;
            to[end] = last;
        }
    }
};

} // namespace

void blitArea(const AreaPlanes& display, const ScreenPlanes& screen)
{
    const AreaGeometry& area = display.geometry();
    const int firstByte = area.x / 8;
    const int bytes = std::min(display.rowBytes(), screen.rowBytes - firstByte);
    const int rows = std::min(display.height(), screen.rows - area.y);
    if (bytes <= 0 || rows <= 0)
        return;
    const RowSpan span{std::size_t(bytes), screenMask(display, screen, 0),
                       screenMask(display, screen, bytes - 1)};

    std::unique_lock<std::mutex> lock;
    if (screen.lock)
        lock = std::unique_lock(*screen.lock);
    for (int plane = 0; plane < display.planeCount(); ++plane) {
        std::uint8_t* target = screen.planes[std::size_t(plane)];
        if (!target)
            continue;
        span.blit(target + std::size_t(area.y) * std::size_t(screen.rowBytes) +
                      std::size_t(firstByte),
                  std::size_t(screen.rowBytes), display.row(plane, 0),
                  std::size_t(display.rowBytes()), rows);
    }
}
