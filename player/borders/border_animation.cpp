#include "player/borders/border_animation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr int kBitsPerByte = 8;
// The blink shows the border from count 4 to 7 of its period of 8 steps and hides it from 0 to 3.
constexpr int kBlinkPeriod = 8;
constexpr int kBlinkDrawAt = 4;
constexpr int kBlinkEraseAt = 0;

enum BorderEffect { Clockwise = 0, Anticlockwise = 1, Blink = 2 };

std::uint8_t bitMask(long long bit)
{
    return std::uint8_t(0x80u >> (bit % kBitsPerByte));
}

bool bitAt(const std::uint8_t* row, long long bit)
{
    return (row[bit / kBitsPerByte] & bitMask(bit)) != 0;
}

void setBitAt(std::uint8_t* row, long long bit, bool lit)
{
    std::uint8_t& byte = row[bit / kBitsPerByte];
    byte = std::uint8_t(lit ? byte | bitMask(bit) : byte & ~bitMask(bit));
}

std::uint8_t* rowOf(std::uint8_t* plane, int rowBytes, long long row)
{
    return plane + std::size_t(row) * std::size_t(rowBytes);
}

// The remainder that is never negative, as the pattern's bit indexes need it.
long long floorMod(long long value, long long divisor)
{
    const long long rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

int planeRowBytes(long long width)
{
    return int((width + kBitsPerByte - 1) / kBitsPerByte);
}

} // namespace

void RotateRowLeft(std::uint8_t* row, int start, int count, bool newBit)
{
    if (count <= 0)
        return;
    const long long last = (long long)start + count - 1;
    for (long long bit = start; bit < last; ++bit)
        setBitAt(row, bit, bitAt(row, bit + 1));
    setBitAt(row, last, newBit);
}

void RotateRowRight(std::uint8_t* row, int start, int count, bool newBit)
{
    if (count <= 0)
        return;
    for (long long bit = (long long)start + count - 1; bit > start; --bit)
        setBitAt(row, bit, bitAt(row, bit - 1));
    setBitAt(row, start, newBit);
}

void RotateColumnUp(std::uint8_t* plane, int rowBytes, int firstRow, int rows, int column,
                    bool newBit)
{
    if (rows <= 0)
        return;
    const long long last = (long long)firstRow + rows - 1;
    for (long long row = firstRow; row < last; ++row)
        setBitAt(rowOf(plane, rowBytes, row), column,
                 bitAt(rowOf(plane, rowBytes, row + 1), column));
    setBitAt(rowOf(plane, rowBytes, last), column, newBit);
}

void RotateColumnDown(std::uint8_t* plane, int rowBytes, int firstRow, int rows, int column,
                      bool newBit)
{
    if (rows <= 0)
        return;
    for (long long row = (long long)firstRow + rows - 1; row > firstRow; --row)
        setBitAt(rowOf(plane, rowBytes, row), column,
                 bitAt(rowOf(plane, rowBytes, row - 1), column));
    setBitAt(rowOf(plane, rowBytes, firstRow), column, newBit);
}

BorderCanvas borderCanvas(const std::array<std::uint8_t*, kBorderPlaneCount>& planes, int width,
                          int height, int colourType)
{
    BorderCanvas canvas;
    canvas.planes = planes;
    canvas.planeCount = std::clamp(colourType, 0, kBorderPlaneCount - 1) + 1;
    canvas.width = std::max(width, 0);
    canvas.height = std::max(height, 0);
    return canvas;
}

// One edge of a ring as a line of LEDs in the order its bits move: position k lies at screen
// coordinate entry + direction x k along the edge, and shows pattern bit entryBit + bitStep x k.
// The new bit of a move enters at position 0.
struct BorderAnimator::Run
{
    int ring = 0;
    bool horizontal = true;
    // The screen row of a horizontal run, the screen column of a vertical one.
    long long fixed = 0;
    long long entry = 0;
    int direction = 1;
    long long count = 0;
    long long entryBit = 0;
    int bitStep = 1;
};

// The positions of a run that lie on the screen.
struct BorderAnimator::Span
{
    long long first = 0;
    long long last = 0;
};

BorderAnimator::BorderAnimator(AreaBorderRecord border, const BorderCanvas& canvas)
    : m_border(std::move(border))
    , m_canvas(canvas)
    , m_rowBytes(planeRowBytes(canvas.width))
{
    const long long length = m_border.patternLength;
    const long long thickness = m_border.thickness;
    if (length <= 0 || thickness <= 0 || m_border.width <= 0 || m_border.height <= 0 ||
        canvas.planeCount <= 0 || canvas.width <= 0 || canvas.height <= 0)
        return;
    m_patternRowBytes = planeRowBytes(length);
    if (m_border.pattern.size() < kBorderPlaneCount * thickness * m_patternRowBytes)
        return;
    // Ring t is the rectangle inset by t: it exists while that inset rectangle is not empty, so
    // that no ring reaches outside the rectangle or onto the rings of the other side.
    m_rings = int(std::min<long long>(
        thickness, (std::min<long long>(m_border.width, m_border.height) + 1) / 2));
    m_playable = true;
    if (m_border.effect == Anticlockwise) {
        m_p = length + floorMod(m_border.height - 1LL, length);
        m_q = length + floorMod(m_border.width - 1LL, length);
    } else {
        m_p = m_q = length - 1;
    }
    m_blinkCounter = int(floorMod(m_p, kBlinkPeriod));
}

// The four edges of ring t as the clockwise move runs them, each entered at its starting corner,
// whose LED has index t.
std::array<BorderAnimator::Run, 4> BorderAnimator::ringRuns(int ring) const
{
    const long long x = m_border.x;
    const long long y = m_border.y;
    const long long right = x + m_border.width - ring - 1;
    const long long bottom = y + m_border.height - ring - 1;
    const long long rowCount = (long long)m_border.width - 2LL * ring - 1;
    const long long columnCount = (long long)m_border.height - 2LL * ring - 1;
    return {{
        {ring, true, y + ring, x + ring, 1, rowCount, ring, 1},    // top, moving right
        {ring, false, right, y + ring, 1, columnCount, ring, 1},   // right, moving down
        {ring, true, bottom, right, -1, rowCount, ring, 1},        // bottom, moving left
        {ring, false, x + ring, bottom, -1, columnCount, ring, 1}, // left, moving up
    }};
}

std::optional<BorderAnimator::Span> BorderAnimator::visibleSpan(const Run& run) const
{
    const long long fixedLimit = run.horizontal ? m_canvas.height : m_canvas.width;
    const long long axisLimit = run.horizontal ? m_canvas.width : m_canvas.height;
    if (run.count <= 0 || run.fixed < 0 || run.fixed >= fixedLimit)
        return std::nullopt;
    Span span;
    if (run.direction > 0) {
        span.first = -run.entry;
        span.last = axisLimit - 1 - run.entry;
    } else {
        span.first = run.entry - (axisLimit - 1);
        span.last = run.entry;
    }
    span.first = std::max(span.first, 0LL);
    span.last = std::min(span.last, run.count - 1);
    if (span.first > span.last)
        return std::nullopt;
    return span;
}

bool BorderAnimator::patternBit(int plane, int ring, long long index) const
{
    const long long bit = floorMod(index, m_border.patternLength);
    const std::size_t row =
        std::size_t(plane) * std::size_t(m_border.thickness) + std::size_t(ring);
    const std::size_t at = row * std::size_t(m_patternRowBytes) + std::size_t(bit / kBitsPerByte);
    return (std::uint8_t(m_border.pattern.constData()[at]) & bitMask(bit)) != 0;
}

void BorderAnimator::paintRun(const Run& run, int plane, bool lit)
{
    const std::optional<Span> span = visibleSpan(run);
    if (!span)
        return;
    std::uint8_t* bytes = m_canvas.planes[std::size_t(plane)];
    for (long long k = span->first; k <= span->last; ++k) {
        // Drawing sets only the pattern's lit bits, so it never clears what others drew.
        if (lit && !patternBit(plane, run.ring, run.entryBit + run.bitStep * k))
            continue;
        const long long along = run.entry + run.direction * k;
        const long long column = run.horizontal ? along : run.fixed;
        const long long row = run.horizontal ? run.fixed : along;
        setBitAt(rowOf(bytes, m_rowBytes, row), column, lit);
    }
}

// Moves the visible part of a run by one LED. When the run's entry lies off the screen, the LED
// that enters the screen takes the pattern bit its hidden neighbour would have passed on.
void BorderAnimator::rotateRun(const Run& run, int plane)
{
    const std::optional<Span> span = visibleSpan(run);
    if (!span)
        return;
    std::uint8_t* bytes = m_canvas.planes[std::size_t(plane)];
    const bool newBit = patternBit(plane, run.ring, run.entryBit + run.bitStep * span->first);
    const int count = int(span->last - span->first + 1);
    const long long nearEnd = run.entry + run.direction * span->first;
    const long long farEnd = run.entry + run.direction * span->last;
    const int low = int(std::min(nearEnd, farEnd));
    const int fixed = int(run.fixed);
    if (run.horizontal && run.direction > 0)
        RotateRowRight(rowOf(bytes, m_rowBytes, fixed), low, count, newBit);
    else if (run.horizontal)
        RotateRowLeft(rowOf(bytes, m_rowBytes, fixed), low, count, newBit);
    else if (run.direction > 0)
        RotateColumnDown(bytes, m_rowBytes, low, count, fixed, newBit);
    else
        RotateColumnUp(bytes, m_rowBytes, low, count, fixed, newBit);
}

void BorderAnimator::paintRuns(bool lit)
{
    if (!m_playable)
        return;
    for (int ring = 0; ring < m_rings; ++ring) {
        for (const Run& run : ringRuns(ring)) {
            for (int plane = 0; plane < m_canvas.planeCount; ++plane) {
                if (m_canvas.planes[std::size_t(plane)])
                    paintRun(run, plane, lit);
            }
        }
    }
}

void BorderAnimator::draw()
{
    paintRuns(true);
}

void BorderAnimator::erase()
{
    paintRuns(false);
}

// Clockwise, every edge takes bit (t + p) mod L at its starting corner. Anticlockwise, each edge
// runs the other way, entered at its far end: the rows take bit (q - t) mod L, the columns
// bit (p - t) mod L.
void BorderAnimator::rotate(bool mirrored)
{
    for (int ring = 0; ring < m_rings; ++ring) {
        for (Run run : ringRuns(ring)) {
            if (mirrored) {
                run.entry += run.direction * (run.count - 1);
                run.direction = -run.direction;
                run.bitStep = -1;
                run.entryBit = (run.horizontal ? m_q : m_p) - ring;
            } else {
                run.entryBit = ring + m_p;
            }
            for (int plane = 0; plane < m_canvas.planeCount; ++plane) {
                if (m_canvas.planes[std::size_t(plane)])
                    rotateRun(run, plane);
            }
        }
    }
}

void BorderAnimator::blink()
{
    if (m_blinkCounter == kBlinkDrawAt)
        draw();
    else if (m_blinkCounter == kBlinkEraseAt)
        erase();
    m_blinkCounter = (m_blinkCounter + 1) % kBlinkPeriod;
}

void BorderAnimator::step()
{
    if (!m_playable)
        return;
    const long long length = m_border.patternLength;
    switch (m_border.effect) {
    case Clockwise:
        rotate(false);
        m_p = m_p == 0 ? length - 1 : m_p - 1;
        break;
    case Anticlockwise:
        rotate(true);
        m_p = m_p + 1 == 2 * length ? length : m_p + 1;
        m_q = m_q + 1 == 2 * length ? length : m_q + 1;
        break;
    case Blink:
        blink();
        break;
    default:
        break;
    }
}
