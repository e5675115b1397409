// Effects 15-20: Bresenham lines that copy the source pixels they cross, from a corner (15, 16)
// or from the bottom centre (17, 18), or a pair about the centre that turns like a diameter
// (19, 20). 18 and 20 play the steps of 17 and 19 in reverse order.

#include "player/effects/effect_drawing_parts.h"
#include "player/effects/effect_steps.h"

#include <cstdlib>

namespace effect {

namespace {

struct Point
{
    int c = 0;
    int r = 0;
};

// The integer all-octant form, both ends included.
void copyLine(AreaPlanes& display, const AreaPlanes& source, Point from, Point to)
{
    const int dx = std::abs(to.c - from.c);
    const int dy = -std::abs(to.r - from.r);
    const int stepC = from.c < to.c ? 1 : -1;
    const int stepR = from.r < to.r ? 1 : -1;
    int err = dx + dy;
    Point p = from;
    for (;;) {
        display.copyPixel(p.r, p.c, source, p.r, p.c);
        if (p.c == to.c && p.r == to.r)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.c += stepC;
        }
        if (e2 <= dx) {
            err += dx;
            p.r += stepR;
        }
    }
}

// 15: from the bottom-left corner up the right edge, then left along the top. 16 mirrors it.
void drawCornerSweep(bool fromLeft, int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int w = display.width();
    const int h = display.height();
    Point end = s <= h - 1 ? Point{w - 1, h - 1 - s} : Point{w + h - 2 - s, 0};
    if (!fromLeft)
        end.c = w - 1 - end.c;
    copyLine(display, source, Point{fromLeft ? 0 : w - 1, h - 1}, end);
}

// 17: two lines from the bottom centre whose far ends run outwards along the top and down the
// sides.
void drawFan(int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int w = display.width();
    const int h = display.height();
    const int m = w / 2 - evenOne(w);
    const bool onTop = s <= m;
    copyLine(display, source, Point{m, h - 1}, onTop ? Point{m - s, 0} : Point{0, s - m});
    copyLine(display, source, Point{w / 2, h - 1},
             onTop ? Point{w / 2 + s, 0} : Point{w - 1, s - m});
}

// 19: a diameter through the centre that turns half a turn; its ends walk the border.
void drawDiameter(int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int w = display.width();
    const int h = display.height();
    const int m = w / 2 - evenOne(w);
    Point first;
    Point second;
    if (s < m) {
        first = {m - s, h - 1};
        second = {w / 2 + s, 0};
    } else if (s < m + h) {
        first = {0, h - 1 + m - s};
        second = {w - 1, s - m};
    } else {
        first = {s - m - h + 1, 0};
        second = {w + h + m - 2 - s, h - 1};
    }
    copyLine(display, source, Point{m, h / 2 - evenOne(h)}, first);
    copyLine(display, source, Point{w / 2, h / 2}, second);
}

} // namespace

void drawLines(int code, int step, AreaPlanes& display, const AreaPlanes& source)
{
    const int steps = stepCount(code, display.width(), display.height());
    // Past its own steps a sweep has left the area: the far end lies outside it.
    if (step < 0 || step >= steps)
        return;
    const int reversed = steps - 1 - step;
    switch (code) {
    case 15:
    case 16:
        return drawCornerSweep(code == 15, step, display, source);
    case 17:
        return drawFan(step, display, source);
    case 18:
        return drawFan(reversed, display, source);
    case 19:
        return drawDiameter(step, display, source);
    case 20:
        return drawDiameter(reversed, display, source);
    }
}

} // namespace effect
