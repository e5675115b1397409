// Effects 28-31: the picture drops in from the top (28, 29) or rises from the bottom (30, 31)
// through a dither of four mask bytes and settles in three passes per row; 28 and 30 blank the
// entry row before each merge, 29 and 31 keep it. Effects 32 and 33: the picture is smeared in
// from the right (32) or left (33) one column every four steps, a row in four at a time.

#include "player/effects/effect_drawing_parts.h"

#include <array>
#include <cstring>

namespace effect {

namespace {

constexpr std::array<std::uint8_t, 4> kDitherMasks = {0x09, 0x22, 0x84, 0x50};
constexpr int kStepsPerRow = 4;
constexpr int kSettlePasses = 3;

// Rows counted from the entry edge: the top for 28 and 29, the bottom for 30 and 31.
struct Rows
{
    bool fromBottom = false;
    int height = 0;
    int at(int r) const { return fromBottom ? height - 1 - r : r; }
};

// Row r (from the entry edge) takes row r-1 for r from `last` down to 1.
void moveTowardsFarEdge(AreaPlanes& display, const Rows& rows, int last)
{
    for (int r = last; r >= 1; --r)
        display.copyRow(rows.at(r), display, rows.at(r - 1));
}

void clearBits(AreaPlanes& display, int r, std::uint8_t mask)
{
    for (int plane = 0; plane < display.planeCount(); ++plane) {
        std::uint8_t* bytes = display.row(plane, r);
        for (int i = 0; i < display.rowBytes(); ++i)
            bytes[i] = std::uint8_t(bytes[i] & ~mask);
    }
}

void drawDrop(int code, int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int h = display.height();
    const Rows rows{code >= 30, h};
    const bool blanksEntryRow = code == 28 || code == 30;
    if (s < h) {
        moveTowardsFarEdge(display, rows, h - 1);
        if (blanksEntryRow)
            display.clearRow(rows.at(0));
    } else {
        const int b = h - 1 - (s - h) / kSettlePasses;
        const std::uint8_t mask = kDitherMasks[std::size_t((s - h) % kSettlePasses + 1)];
        if (b > 0) {
            display.mergeRow(rows.at(b), display, rows.at(b - 1), mask);
            moveTowardsFarEdge(display, rows, b - 1);
            if (blanksEntryRow)
                display.clearRow(rows.at(0));
        } else if (b == 0) {
            clearBits(display, rows.at(0), mask);
        }
    }
    display.mergeRow(rows.at(0), source, rows.at(h - 1 - s / kStepsPerRow),
                     kDitherMasks[std::size_t(s % kStepsPerRow)]);
}

// 32: d runs from the right edge to the left; rows of phase s mod 4 are drawn from the left
// edge to d in the colour of source pixel (d, r), later phases blanked to d, earlier ones to d-1.
// 33 mirrors it from the left edge and leaves the other phases alone while d is the last column.
void drawSmear(int code, int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int w = display.width();
    const bool fromRight = code == 32;
    const int d = fromRight ? w - 1 - s / kStepsPerRow : s / kStepsPerRow;
    const int phase = s % kStepsPerRow;
    for (int r = 0; r < display.height(); ++r) {
        const int rowPhase = r % kStepsPerRow;
        const int inner = rowPhase < phase ? 1 : 0;
        if (rowPhase == phase) {
            const unsigned colour = source.colourAt(r, d);
            fromRight ? display.fillSpan(r, 0, d, colour) : display.fillSpan(r, d, w - 1, colour);
        } else if (fromRight) {
            display.fillSpan(r, 0, d - inner, 0);
        } else if (d != w - 1) {
            display.fillSpan(r, d + inner, w - 1, 0);
        }
    }
}

} // namespace

void drawDither(int code, int step, AreaPlanes& display, const AreaPlanes& source)
{
    if (step < 0)
        return;
    if (code == 32 || code == 33)
        drawSmear(code, step, display, source);
    else
        drawDrop(code, step, display, source);
}

} // namespace effect
