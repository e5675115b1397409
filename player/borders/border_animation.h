#pragma once

// BorderAnimator: the moves of one magic border around its rectangle, one loop pass at a time,
// without a thread and without sleeping. The border thread steps it at the border's speed,
// lxtool border-steps writes the planes after each step, and tests drive it directly.
//
// Ring t (0 .. thickness - 1) is the rectangle inset by t LEDs. Each of its four edges is a run of
// LEDs indexed from the edge's starting corner clockwise: the top edge from its left end, the
// right edge from its top, the bottom edge from its right end, the left edge from its bottom;
// the LED of index i shows bit i mod length of pattern row t, in each plane in use. A run of
// W - 2t - 1 (top, bottom) or H - 2t - 1 (left, right) LEDs that is 0 or less does nothing.
//
// Effects: 0 runs the pattern clockwise, 1 anticlockwise (the same runs in the mirrored
// directions), 2 blinks: drawn for four steps and erased for four. Any other effect value draws
// the border once and leaves it standing.
//
// The screen may show only part of a rectangle: LEDs outside the screen are skipped, and a run
// that enters the screen from outside moves as though its hidden LEDs held the pattern. Nothing
// is ever written outside the planes.
//
// Ownership: the animator keeps its own copy of the border record; the planes belong to the
// caller and must outlive it. In a preview they are shared with the area players and the preview
// thread, and the border thread draws and steps only under the planes' lock (where a border and
// an area overlap, the last writer wins). A bit is only ever set or cleared on its own: a border
// never clears another writer's bit of the same byte.

#include "player/borders/area_border_record.h"

#include <array>
#include <cstdint>
#include <optional>

// Bit operations on 1-bit plane rows (bit 7 of a byte is the leftmost LED). They change only the
// bits they name; every other bit of the bytes they touch stays as it was. The caller keeps them
// inside the plane; a count of 0 or less does nothing.
//
// Bits start .. start + count - 1 move one place towards start; the last takes newBit.
void RotateRowLeft(std::uint8_t* row, int start, int count, bool newBit);
// Bits start .. start + count - 1 move one place away from start; start takes newBit.
void RotateRowRight(std::uint8_t* row, int start, int count, bool newBit);
// Rows firstRow .. firstRow + rows - 1 of `column` take the bit of the row below; the last row
// takes newBit.
void RotateColumnUp(std::uint8_t* plane, int rowBytes, int firstRow, int rows, int column,
                    bool newBit);
// The same rows take the bit of the row above, from the bottom up; firstRow takes newBit.
void RotateColumnDown(std::uint8_t* plane, int rowBytes, int firstRow, int rows, int column,
                      bool newBit);

constexpr int kBorderPlaneCount = 3;

// The screen planes a border draws into: width x height LEDs, rows of (width + 7) / 8 bytes.
struct BorderCanvas
{
    // Red, green, blue; only the first planeCount are touched.
    std::array<std::uint8_t*, kBorderPlaneCount> planes{};
    int planeCount = 0;
    int width = 0;
    int height = 0;
};

// The canvas of a screen of colour type 0, 1 or 2 (red; red and green; red, green and blue); a
// colour type outside that range counts as the nearest of them.
BorderCanvas borderCanvas(const std::array<std::uint8_t*, kBorderPlaneCount>& planes, int width,
                          int height, int colourType);

class BorderAnimator
{
public:
    BorderAnimator(AreaBorderRecord border, const BorderCanvas& canvas);

    // False for a border that cannot be played: no pattern length, no rings, a pattern shorter
    // than 3 x thickness rows, an empty rectangle, or no canvas. Such an animator never touches
    // the planes.
    bool playable() const { return m_playable; }

    // Sets, in every ring, the bits of the planes in use whose pattern bits are 1.
    void draw();
    // Clears every ring LED in the planes in use.
    void erase();
    // One pass of the animation loop: the effect's move.
    void step();

private:
    struct Run;
    struct Span;

    std::array<Run, 4> ringRuns(int ring) const;
    std::optional<Span> visibleSpan(const Run& run) const;
    void paintRuns(bool lit);
    void paintRun(const Run& run, int plane, bool lit);
    void rotateRun(const Run& run, int plane);
    bool patternBit(int plane, int ring, long long index) const;
    void rotate(bool mirrored);
    void blink();

    AreaBorderRecord m_border;
    BorderCanvas m_canvas;
    int m_rowBytes = 0;
    int m_patternRowBytes = 0;
    // The rings that have any LED: the others do nothing.
    int m_rings = 0;
    bool m_playable = false;
    // Phases of the rotation: p for the columns (and the rows of effect 0), q for the rows of
    // effect 1; the blink counter, kept modulo its period.
    long long m_p = 0;
    long long m_q = 0;
    int m_blinkCounter = 0;
};
