#include "model/area/region_geometry.h"

#include "model/project/screen_info.h"

#include <QDebug>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

// Edges in 64 bits: the parts of a damaged file may hold any values.
struct Edges
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;

    bool isEmpty() const { return left >= right || top >= bottom; }
    bool intersects(const Edges& other) const
    {
        return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    bool operator==(const Edges&) const = default;
};

Edges edgesOf(const AreaRect& rect)
{
    return {rect.x, rect.y, qint64(rect.x) + rect.width, qint64(rect.y) + rect.height};
}

AreaRect rectOf(const Edges& edges)
{
    return {clampToInt(edges.left), clampToInt(edges.top), clampToInt(edges.right - edges.left),
            clampToInt(edges.bottom - edges.top)};
}

// Top-left, top-right, down-left, down-right.
std::array<Edges, 4> deadCorners(const ScreenInfo& s, qint64 b)
{
    const qint64 fullHeight = qint64(s.crossCenterHeight) + s.crossBottomHeight + s.crossTopHeight;
    const qint64 leftEdge = qint64(s.crossTopX) + b;
    const qint64 rightEdge = qint64(s.crossTopX) + s.crossTopWidth - b;
    const qint64 topEdge = qint64(s.crossTopHeight) + b;
    const qint64 downEdge = qint64(s.crossBottomY) - b;
    return {{
        {0, 0, leftEdge, topEdge},
        {rightEdge, 0, s.crossCenterWidth, topEdge},
        {0, downEdge, leftEdge, fullHeight},
        {rightEdge, downEdge, s.crossCenterWidth, fullHeight},
    }};
}

// Moves the area out of corner `index` when it reaches in by no more than b from where it
// started.
void nudgeOutOf(Edges& r, const Edges& start, const Edges& corner, int index, qint64 b)
{
    const bool upper = index < 2;
    const bool onLeft = index % 2 == 0;
    const qint64 width = r.right - r.left;
    const qint64 height = r.bottom - r.top;
    if (upper && r.top < corner.bottom && corner.bottom - start.top <= b) {
        r.top = corner.bottom;
        r.bottom = r.top + height;
    } else if (!upper && corner.top < r.bottom && start.bottom - corner.top <= b) {
        r.bottom = corner.top;
        r.top = r.bottom - height;
    }
    if (onLeft && r.left < corner.right && corner.right - start.left <= b) {
        r.left = corner.right;
        r.right = r.left + width;
    } else if (!onLeft && corner.left < r.right && start.right - corner.left <= b) {
        r.right = corner.left;
        r.left = r.right - width;
    }
}

} // namespace

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool takeFirstDotWithoutRoom(qint64& position, qint64& size, qint64 screenSize, qint64 margins)
{
    if (screenSize - margins >= 1)
        return false;
    qWarning().nospace() << "the program's border (" << margins
                         << " dots) leaves an area no room along a side of the screen "
                         << screenSize << " dots long: the area keeps one dot at the screen's edge";
    position = 0;
    size = 1;
    return true;
}

bool keepInsideMargin(AreaRect& rect, int screenWidth, int screenHeight, int b)
{
    const auto fit = [b](int& position, int& size, qint64 screenSize) {
        qint64 p = position;
        qint64 s = size;
        if (p < b)
            p = b;
        if (p + s > screenSize - b) {
            p = screenSize - b - s;
            if (p < b) {
                p = b;
                s = screenSize - 2 * qint64(b);
            }
        }
        takeFirstDotWithoutRoom(p, s, screenSize, 2 * qint64(b));
        const bool changed = p != position || s != size;
        position = clampToInt(p);
        size = clampToInt(s);
        return changed;
    };
    const bool horizontal = fit(rect.x, rect.width, screenWidth);
    const bool vertical = fit(rect.y, rect.height, screenHeight);
    return horizontal || vertical;
}

AreaRect insideMargin(int screenWidth, int screenHeight, int b)
{
    qint64 x = b;
    qint64 y = b;
    qint64 width = screenWidth - 2 * qint64(b);
    qint64 height = screenHeight - 2 * qint64(b);
    takeFirstDotWithoutRoom(x, width, screenWidth, 2 * qint64(b));
    takeFirstDotWithoutRoom(y, height, screenHeight, 2 * qint64(b));
    return {clampToInt(x), clampToInt(y), clampToInt(width), clampToInt(height)};
}

bool keepOffDeadCorners(AreaRect& rect, const ScreenInfo& s, int b)
{
    const Edges start = edgesOf(rect);
    const std::array<Edges, 4> corners = deadCorners(s, b);
    Edges r = start;
    for (int i = 0; i < int(corners.size()); ++i) {
        if (r.intersects(corners[i])) {
            nudgeOutOf(r, start, corners[i], i, b);
            break;
        }
    }
    const Edges topPart{qint64(s.crossTopX) + b, b, qint64(s.crossTopX) + s.crossTopWidth - b,
                        qint64(b) + s.crossTopHeight};
    const Edges centrePart{b, qint64(s.crossCenterY) + b, qint64(s.crossCenterWidth) - b,
                           qint64(s.crossCenterY) + s.crossCenterHeight - b};
    const Edges downPart{qint64(s.crossBottomX) + b, qint64(s.crossBottomY) - b,
                         qint64(s.crossBottomX) + s.crossBottomWidth - b,
                         qint64(s.crossBottomY) - b + s.crossBottomHeight};
    for (const Edges& corner : corners) {
        if (!r.intersects(corner))
            continue;
        if (start.top < s.crossTopHeight)
            r = topPart;
        else if (r.top < qint64(s.crossBottomY) - b)
            r = centrePart;
        else
            r = downPart;
    }
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r == start)
        return false;
    rect = rectOf(r);
    return true;
}

bool touchesDeadCorner(const AreaRect& rect, const ScreenInfo& screen, int b)
{
    const Edges area = edgesOf(rect);
    const std::array<Edges, 4> corners = deadCorners(screen, b);
    return std::any_of(corners.begin(), corners.end(),
                       [&](const Edges& corner) { return area.intersects(corner); });
}

AreaRect crossCentrePart(const ScreenInfo& s, int b)
{
    return rectOf({qint64(s.crossCenterX) + b, qint64(s.crossCenterY) + b,
                   qint64(s.crossCenterX) + s.crossCenterWidth - b,
                   qint64(s.crossCenterY) + s.crossCenterHeight - b});
}
