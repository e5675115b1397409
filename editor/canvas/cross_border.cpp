#include "editor/canvas/cross_border.h"

#include "model/project/screen_info.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

struct Point
{
    int x = 0;
    int y = 0;
};

// The outline of the cross, clockwise from the top-left corner of its top part.
std::array<Point, 12> crossOutline(const CrossShape& c)
{
    const int topRight = c.topX + c.topWidth;
    const int middleTop = c.centerY;
    const int middleBottom = c.centerY + c.centerHeight;
    const int downRight = c.downX + c.downWidth;
    const int bottom = c.downY + c.downHeight;
    return {{{c.topX, 0},
             {topRight, 0},
             {topRight, middleTop},
             {c.centerWidth, middleTop},
             {c.centerWidth, middleBottom},
             {downRight, middleBottom},
             {downRight, bottom},
             {c.downX, bottom},
             {c.downX, middleBottom},
             {0, middleBottom},
             {0, middleTop},
             {c.topX, middleTop}}};
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Positive where the outline turns right (an outer corner), negative where it turns left.
int turnAt(Point before, Point at, Point after)
{
    return sign(at.x - before.x) * sign(after.y - at.y) -
           sign(at.y - before.y) * sign(after.x - at.x);
}

bool bitSet(const QByteArray& planes, int plane, int row, int bit, int rowBytes, int thickness)
{
    const qsizetype index =
        qsizetype(plane) * thickness * rowBytes + qsizetype(row) * rowBytes + bit / 8;
    return (quint8(planes[index]) & (0x80 >> (bit % 8))) != 0;
}

QRgb dotColour(const QByteArray& planes, int row, int bit, int rowBytes, int thickness)
{
    QRgb colour = 0;
    for (int plane = 0; plane < 3; ++plane) {
        if (bitSet(planes, plane, row, bit, rowBytes, thickness))
            colour |= QRgb(0xFF) << (16 - 8 * plane);
    }
    return colour ? colour : kUnlitBorderColour;
}

} // namespace

CrossShape crossShapeOf(const ScreenInfo& s)
{
    const auto across = [&s](int value) { return std::clamp(value, 0, std::max(s.width, 0)); };
    const auto down = [&s](int value) { return std::clamp(value, 0, std::max(s.height, 0)); };
    return {across(s.crossTopX),      across(s.crossTopWidth),    down(s.crossTopHeight),
            down(s.crossCenterY),     across(s.crossCenterWidth), down(s.crossCenterHeight),
            across(s.crossBottomX),   down(s.crossBottomY),       across(s.crossBottomWidth),
            down(s.crossBottomHeight)};
}

std::vector<BorderLed> crossBorderLeds(const ScreenInfo& screen, const QByteArray& planes,
                                       int thickness, int length, int phase, bool blank)
{
    const int rowBytes = (length + 7) / 8;
    // A border thicker than half the screen would not fit inside it.
    if (screen.screenType == 0 || thickness <= 0 || length <= 0 ||
        thickness > std::min(screen.width, screen.height) / 2 ||
        planes.size() < qsizetype(3) * thickness * rowBytes)
        return {};
    const std::array<Point, 12> outline = crossOutline(crossShapeOf(screen));
    const size_t count = outline.size();
    std::vector<BorderLed> leds;
    // The pattern runs on unbroken round the corners.
    int along = 0;
    for (size_t e = 0; e < count; ++e) {
        const Point before = outline[(e + count - 1) % count];
        const Point from = outline[e];
        const Point to = outline[(e + 1) % count];
        const Point after = outline[(e + 2) % count];
        const int dx = sign(to.x - from.x);
        const int dy = sign(to.y - from.y);
        // Walking clockwise, the inside lies to the right: (-dy, dx) in screen coordinates.
        const int inX = -dy;
        const int inY = dx;
        const int steps = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        // The square of an outer corner belongs to the edge that ends there; at an inner corner
        // the next edge starts `thickness` dots inside, and this edge fills the square between.
        const int first = turnAt(before, from, to) > 0 ? thickness : 0;
        const int last = steps + (turnAt(from, to, after) < 0 ? thickness : 0);
        for (int i = first; i < last; ++i, ++along) {
            const int bit = ((along + phase) % length + length) % length;
            for (int t = 0; t < thickness; ++t) {
                // Outline points lie between dots: the dot on the inside of the step belongs to
                // the edge.
                const int x = from.x + dx * i + inX * t + (inX < 0 || dx < 0 ? -1 : 0);
                const int y = from.y + dy * i + inY * t + (inY < 0 || dy < 0 ? -1 : 0);
                leds.push_back(
                    {x, y,
                     blank ? kUnlitBorderColour : dotColour(planes, t, bit, rowBytes, thickness)});
            }
        }
    }
    return leds;
}
