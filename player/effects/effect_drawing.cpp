#include "player/effects/effect_drawing.h"

#include "player/effects/effect_drawing_parts.h"
#include "player/effects/effect_steps.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Rows shift eight bytes at a time as one big-endian word: the leftmost pixel is the word's top
// bit, as it is the top bit of the row's first byte.
constexpr int kWordBytes = 8;
constexpr int kTopBit = 63;

std::uint64_t loadWord(const std::uint8_t* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, kWordBytes);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

void storeWord(std::uint8_t* bytes, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, kWordBytes);
}

// Row r of every plane moves one pixel towards the left edge; the area's left pixel leaves. Left
// to right, so each word still finds the next byte's top bit unshifted.
void shiftRowLeft(AreaPlanes& planes, int r)
{
    const int n = planes.rowBytes();
    const std::uint8_t* mask = planes.areaMask();
    for (int plane = 0; plane < planes.planeCount(); ++plane) {
        std::uint8_t* bytes = planes.row(plane, r);
        int i = 0;
        for (; i + kWordBytes <= n; i += kWordBytes) {
            const std::uint64_t next = i + kWordBytes < n ? bytes[i + kWordBytes] >> 7 : 0;
            storeWord(bytes + i, ((loadWord(bytes + i) << 1) | next) & loadWord(mask + i));
        }
        for (; i < n; ++i) {
            const std::uint8_t next = i + 1 < n ? bytes[i + 1] : 0;
            bytes[i] = std::uint8_t(((bytes[i] << 1) | (next >> 7)) & mask[i]);
        }
    }
}

// Right to left, so each word still finds the previous byte's low bit unshifted.
void shiftRowRight(AreaPlanes& planes, int r)
{
    const int n = planes.rowBytes();
    const std::uint8_t* mask = planes.areaMask();
    for (int plane = 0; plane < planes.planeCount(); ++plane) {
        std::uint8_t* bytes = planes.row(plane, r);
        int end = n;
        for (; end >= kWordBytes; end -= kWordBytes) {
            const int i = end - kWordBytes;
            const std::uint64_t previous = i > 0 ? std::uint64_t(bytes[i - 1] & 1) << kTopBit : 0;
            storeWord(bytes + i, ((loadWord(bytes + i) >> 1) | previous) & loadWord(mask + i));
        }
        for (int i = end - 1; i >= 0; --i) {
            const std::uint8_t previous = i > 0 ? bytes[i - 1] : 0;
            bytes[i] = std::uint8_t(((bytes[i] >> 1) | (previous << 7)) & mask[i]);
        }
    }
}

// The picture moves in from the right: the rightmost pixel takes source column s.
void moveInFromRight(AreaPlanes& display, const AreaPlanes& source, int r, int s)
{
    shiftRowLeft(display, r);
    display.copyPixel(r, display.width() - 1, source, r, s);
}

void moveInFromLeft(AreaPlanes& display, const AreaPlanes& source, int r, int s)
{
    shiftRowRight(display, r);
    display.copyPixel(r, 0, source, r, display.width() - 1 - s);
}

void moveRows(int code, int s, AreaPlanes& display, const AreaPlanes& source)
{
    for (int r = 0; r < display.height(); ++r) {
        const bool fromRight =
            code == 1 || code == effect::kMoveLeftContinuous || (code == 21 && r % 2 == 0);
        if (fromRight)
            moveInFromRight(display, source, r, s);
        else
            moveInFromLeft(display, source, r, s);
    }
}

// Every row moves up (from below) or down (from above) by one; the freed row takes a source row.
void moveVertically(bool fromBelow, int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int h = display.height();
    for (int plane = 0; plane < display.planeCount() && h > 1; ++plane) {
        std::uint8_t* top = display.row(plane, 0);
        const std::size_t rowBytes = std::size_t(display.rowBytes());
        if (fromBelow)
            std::memmove(top, top + rowBytes, rowBytes * std::size_t(h - 1));
        else
            std::memmove(top + rowBytes, top, rowBytes * std::size_t(h - 1));
    }
    if (fromBelow)
        display.copyRow(h - 1, source, s);
    else
        display.copyRow(0, source, h - 1 - s);
}

void copyRowPair(AreaPlanes& display, const AreaPlanes& source, int a, int b)
{
    display.copyRow(a, source, a);
    display.copyRow(b, source, b);
}

void copyColumnPair(AreaPlanes& display, const AreaPlanes& source, int a, int b)
{
    display.copyColumn(a, source, a);
    display.copyColumn(b, source, b);
}

// Vertical blinds: the columns whose screen column mod 8 is s. The rows keep the screen's
// alignment, so those are one bit of every byte.
void copyScreenColumnsMod8(int s, AreaPlanes& display, const AreaPlanes& source)
{
    if (s < 0 || s > 7)
        return;
    const std::vector<std::uint8_t> mask(std::size_t(display.rowBytes()), std::uint8_t(0x80U >> s));
    for (int r = 0; r < display.height(); ++r)
        display.copyMasked(r, source, r, mask.data());
}

void copyRowsMod8(int s, AreaPlanes& display, const AreaPlanes& source)
{
    for (int r = s; s >= 0 && r < display.height(); r += 8)
        display.copyRow(r, source, r);
}

// 34 blanks odd steps, 35 shows them inverted; even steps show the picture.
void blink(int code, int s, AreaPlanes& display, const AreaPlanes& source)
{
    display.copyFrom(source);
    if (s % 2 == 0)
        return;
    const std::uint8_t* mask = display.areaMask();
    for (int plane = 0; plane < display.planeCount(); ++plane) {
        for (int r = 0; r < display.height(); ++r) {
            std::uint8_t* bytes = display.row(plane, r);
            for (int i = 0; i < display.rowBytes(); ++i)
                bytes[i] = code == 34 ? 0 : std::uint8_t(bytes[i] ^ mask[i]);
        }
    }
}

void drawCopies(int code, int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int w = display.width();
    const int h = display.height();
    switch (code) {
    case 5:
        return display.copyColumn(w - 1 - s, source, w - 1 - s);
    case 6:
        return display.copyColumn(s, source, s);
    case 7:
        return display.copyRow(h - 1 - s, source, h - 1 - s);
    case 8:
        return display.copyRow(s, source, s);
    case 9:
        return copyRowPair(display, source, h - 1 - h / 2 - s, h / 2 + s);
    case 10:
        return copyRowPair(display, source, h - 1 - s, s);
    case 11:
        return copyColumnPair(display, source, w - 1 - w / 2 - s, w / 2 + s);
    case 12:
        return copyColumnPair(display, source, w - 1 - s, s);
    case 13:
        return copyScreenColumnsMod8(s, display, source);
    case 14:
        return copyRowsMod8(s, display, source);
    }
}

} // namespace

void drawEffectStep(int code, int step, AreaPlanes& display, const AreaPlanes& source)
{
    if (display.width() <= 0 || display.height() <= 0)
        return;
    switch (code) {
    case effect::kShowAtOnce:
        return display.copyFrom(source);
    case 1:
    case 2:
    case 21:
    case effect::kMoveLeftContinuous:
    case effect::kMoveRightContinuous:
        return moveRows(code, step, display, source);
    case 3:
    case effect::kMoveUpContinuous:
        return moveVertically(true, step, display, source);
    case 4:
        return moveVertically(false, step, display, source);
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        return effect::drawLines(code, step, display, source);
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        return effect::drawPattern(code, step, display, source);
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
        return effect::drawDither(code, step, display, source);
    case 34:
    case 35:
        return blink(code, step, display, source);
    case 36:
    case 37:
    case 38:
    case 39:
        return effect::drawSqueeze(code, step, display, source);
    default:
        return drawCopies(code, step, display, source);
    }
}
