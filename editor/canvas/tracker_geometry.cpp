#include "editor/canvas/tracker_geometry.h"

#include <algorithm>
#include <cstdlib>

EdgeRect EdgeRect::normalized() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

bool EdgeRect::meets(const EdgeRect& other) const
{
    const EdgeRect a = normalized();
    const EdgeRect b = other.normalized();
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int trackerHandleSize(unsigned style, const EdgeRect& rect, int handleSize)
{
    if (style & kTrackerResizeOutside)
        return handleSize;
    const int smaller = std::min(std::abs(rect.width()), std::abs(rect.height()));
    return smaller < 2 * handleSize ? smaller / 2 : handleSize;
}

EdgeRect handleBox(const EdgeRect& rect, int hit, int handleSize)
{
    const EdgeRect r = rect.normalized();
    const int size = handleSize;
    const int midX = (r.left + r.right - size) / 2;
    const int midY = (r.top + r.bottom - size) / 2;
    int x = 0;
    int y = 0;
    switch (hit) {
    case kHitTopLeft:
        x = r.left - size, y = r.top - size;
        break;
    case kHitTopRight:
        x = r.right, y = r.top - size;
        break;
    case kHitBottomRight:
        x = r.right, y = r.bottom;
        break;
    case kHitBottomLeft:
        x = r.left - size, y = r.bottom;
        break;
    case kHitTop:
        x = midX, y = r.top - size;
        break;
    case kHitRight:
        x = r.right, y = midY;
        break;
    case kHitBottom:
        x = midX, y = r.bottom;
        break;
    case kHitLeft:
        x = r.left - size, y = midY;
        break;
    default:
        return {};
    }
    return {x, y, x + size, y + size};
}

int trackerHitTest(const EdgeRect& rect, int handleSize, int x, int y)
{
    for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit) {
        if (handleBox(rect, hit, handleSize).contains(x, y))
            return hit;
    }
    return rect.normalized().contains(x, y) ? kHitMiddle : kHitNothing;
}

EdgeRect dragRect(const EdgeRect& start, int hit, int dx, int dy)
{
    if (hit == kHitMiddle)
        return start.translated(dx, dy);
    EdgeRect r = start;
    const bool movesLeft = hit == kHitTopLeft || hit == kHitBottomLeft || hit == kHitLeft;
    const bool movesRight = hit == kHitTopRight || hit == kHitBottomRight || hit == kHitRight;
    const bool movesTop = hit == kHitTopLeft || hit == kHitTopRight || hit == kHitTop;
    const bool movesBottom = hit == kHitBottomLeft || hit == kHitBottomRight || hit == kHitBottom;
    if (movesLeft)
        r.left += dx;
    if (movesRight)
        r.right += dx;
    if (movesTop)
        r.top += dy;
    if (movesBottom)
        r.bottom += dy;
    return r;
}

namespace {

// The edge at `moving` is put `minimum` away from `fixed`, on the side of `sign`.
void keepApart(int& moving, int fixed, int minimum, bool movingIsLowEdge, int extent)
{
    if (std::abs(extent) >= minimum)
        return;
    // A rectangle that has not turned over keeps the low edge below the high one.
    const bool upright = extent >= 0;
    moving = (upright == movingIsLowEdge) ? fixed - minimum : fixed + minimum;
}

} // namespace

EdgeRect enforceMinimumSize(const EdgeRect& rect, int hit, int minWidth, int minHeight)
{
    EdgeRect r = rect;
    switch (hit) {
    case kHitTopLeft:
    case kHitBottomLeft:
    case kHitLeft:
        keepApart(r.left, r.right, minWidth, true, r.width());
        break;
    case kHitTopRight:
    case kHitBottomRight:
    case kHitRight:
        keepApart(r.right, r.left, minWidth, false, r.width());
        break;
    default:
        break;
    }
    switch (hit) {
    case kHitTopLeft:
    case kHitTopRight:
    case kHitTop:
        keepApart(r.top, r.bottom, minHeight, true, r.height());
        break;
    case kHitBottomLeft:
    case kHitBottomRight:
    case kHitBottom:
        keepApart(r.bottom, r.top, minHeight, false, r.height());
        break;
    default:
        break;
    }
    return r;
}

namespace {

EdgeRect keepInsideClient(const EdgeRect& rect, const TrackerBounds& b)
{
    EdgeRect r = rect;
    const int minTop = b.margin + b.topOffset;
    if (r.top < minTop)
        r = r.translated(0, minTop - r.top);
    if (r.left < b.margin)
        r = r.translated(b.margin - r.left, 0);
    if (r.bottom > b.clientHeight - b.margin)
        r = r.translated(0, b.clientHeight - b.margin - r.bottom);
    if (r.right > b.clientWidth - b.margin)
        r = r.translated(b.clientWidth - b.margin - r.right, 0);
    return r;
}

bool meetsAnyWall(const EdgeRect& rect, const std::vector<EdgeRect>& walls)
{
    return std::any_of(walls.begin(), walls.end(),
                       [&](const EdgeRect& wall) { return rect.meets(wall); });
}

// Stops a move at `wall` (number `index` in the list) on the edges the previous rectangle lay
// clear of.
EdgeRect stopAtWall(const EdgeRect& rect, const EdgeRect& previous, const EdgeRect& wall, int index)
{
    EdgeRect r = rect;
    const bool topWall = index <= 1;
    const bool leftWall = index == 0 || index == 2;
    if (topWall && previous.top >= wall.bottom)
        r = r.translated(0, wall.bottom - r.top);
    if (!topWall && previous.bottom <= wall.top)
        r = r.translated(0, wall.top - r.bottom);
    if (leftWall && previous.left >= wall.right)
        r = r.translated(wall.right - r.left, 0);
    if (!leftWall && previous.right <= wall.left)
        r = r.translated(wall.left - r.right, 0);
    return r;
}

} // namespace

EdgeRect constrainChangedRect(const EdgeRect& rect, const EdgeRect& previous,
                              const TrackerBounds& bounds)
{
    const bool moved = rect.width() == previous.width() && rect.height() == previous.height();
    if (!moved)
        return meetsAnyWall(rect, bounds.walls) ? previous : rect;

    EdgeRect r = keepInsideClient(rect, bounds);
    for (int i = 0; i < int(bounds.walls.size()); ++i) {
        if (r.meets(bounds.walls[size_t(i)])) {
            r = stopAtWall(r, previous, bounds.walls[size_t(i)], i);
            break;
        }
    }
    return meetsAnyWall(r, bounds.walls) ? previous : r;
}
