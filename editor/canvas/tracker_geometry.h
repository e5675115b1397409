#pragma once

// The geometry of the area tracker (rect_tracker.h) as pure functions, so that its rules can be
// checked without a window: the size of its handles, which handle a point hits, the minimum size
// while an edge is dragged, and how a changed rectangle is kept inside the canvas and out of the
// dead corners of a cross-shaped screen.
//
// Rectangles are given by their edges, as a drag leaves them: right may lie left of left and
// bottom above top while the user drags an edge across the opposite one.

#include <optional>
#include <vector>

struct EdgeRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // The same rectangle with left <= right and top <= bottom.
    EdgeRect normalized() const;
    EdgeRect translated(int dx, int dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    EdgeRect inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    // The half-open test: the right and bottom edges lie outside.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // True when both share an inner point (rectangles that only touch do not meet).
    bool meets(const EdgeRect& other) const;
    bool operator==(const EdgeRect&) const = default;
};

// Drawing and handle styles of a tracker.
enum TrackerStyle : unsigned {
    kTrackerSolidLine = 0x01,
    kTrackerDottedLine = 0x02,
    kTrackerResizeOutside = 0x10, // the handles stand outside the rectangle
};

// What a point hits: the corners, the edges, the inside, or nothing.
enum TrackerHit : int {
    kHitNothing = -1,
    kHitTopLeft = 0,
    kHitTopRight = 1,
    kHitBottomRight = 2,
    kHitBottomLeft = 3,
    kHitTop = 4,
    kHitRight = 5,
    kHitBottom = 6,
    kHitLeft = 7,
    kHitMiddle = 8,
};

// The handle size a rectangle gets: `handleSize` with handles outside; otherwise half the smaller
// side when that side is below twice the handle size, so that the handles never overlap.
int trackerHandleSize(unsigned style, const EdgeRect& rect, int handleSize);

// The square of handle `hit` (0..7) around `rect` (normalised): with handles outside, each square
// touches the rectangle from outside at its corner or at the middle of its edge.
EdgeRect handleBox(const EdgeRect& rect, int hit, int handleSize);

// Which handle `(x, y)` lies on (0..7), else kHitMiddle inside the rectangle, else kHitNothing.
int trackerHitTest(const EdgeRect& rect, int handleSize, int x, int y);

// The rectangle while handle `hit` is dragged from `start` by (dx, dy): the middle moves the
// whole rectangle, the others the edges they hold.
EdgeRect dragRect(const EdgeRect& start, int hit, int dx, int dy);

// Keeps a dragged edge at least `minWidth` (`minHeight`) from the opposite one, on the side the
// rectangle has turned to: when |width| is below the minimum, the moving edge is put at the
// opposite edge plus (or minus) the minimum.
EdgeRect enforceMinimumSize(const EdgeRect& rect, int hit, int minWidth, int minHeight);

// Where the tracker's rectangle must stay.
struct TrackerBounds
{
    int clientWidth = 0;
    int clientHeight = 0;
    int margin = 0;    // kept from every client edge
    int topOffset = 0; // the canvas caption above the margin
    // The dead corners of a cross-shaped screen, in list order top left, top right, bottom left,
    // bottom right; empty for an ordinary screen.
    std::vector<EdgeRect> walls;
};

// The rectangle after a change from `previous`:
// - a move (size unchanged) is shifted back inside the client area less the margin, the top at
//   least margin + top offset;
// - a move that runs into the first wall it meets stops at that wall's edges it came from
//   (top-left and top-right walls stop the top at their bottom, bottom walls stop the bottom at
//   their top; left walls stop the left at their right, right walls the right at their left), and
//   goes back to `previous` when it still meets a wall;
// - a resize that meets a wall goes back to `previous`.
EdgeRect constrainChangedRect(const EdgeRect& rect, const EdgeRect& previous,
                              const TrackerBounds& bounds);
