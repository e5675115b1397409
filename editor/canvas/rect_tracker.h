#pragma once

// CRectTracker: the rubber rectangle with eight handles with which the canvas moves and
// resizes an area. The canvas feeds it its mouse and key events while a drag runs (Qt has no
// modal tracking loop); the tracker keeps the rectangle inside the canvas and out of the walls of
// a cross-shaped screen and posts kTrackerChanged to the canvas after each change. The geometry
// lives in tracker_geometry.h.

#include "editor/canvas/tracker_geometry.h"

#include "platform/threads/window_message.h"

#include <QColor>

class QPainter;

// Posted to the canvas after each change of the rectangle during a drag.
constexpr MessageId kTrackerChanged = 2024;

class CRectTracker
{
public:
    static constexpr int kDefaultHandleSize = 4;

    // `canvas` receives kTrackerChanged. A new tracker has handles of kDefaultHandleSize, the
    // width of the desktop's in-place borders, and a minimum size of twice that.
    CRectTracker(const EdgeRect& rect, unsigned style, WindowHandle canvas);

    EdgeRect m_rect;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_margin = 0;    // kept from the client edges
    int m_topOffset = 0; // the canvas caption
    unsigned m_style = 0;

    int GetHandleSize() const { return trackerHandleSize(m_style, m_rect, m_handleSize); }
    void SetHandleSize(int size) { m_handleSize = size; }
    int HitTest(int x, int y) const { return trackerHitTest(m_rect, GetHandleSize(), x, y); }
    // The walls in use; none clears them.
    void SetWalls(std::vector<EdgeRect> walls) { m_walls = std::move(walls); }
    const std::vector<EdgeRect>& walls() const { return m_walls; }

    // The outline with its handles.
    void Draw(QPainter& painter) const;

    // --- A drag ---

    // Starts dragging handle `hit` from (x, y); the client size bounds the rectangle.
    void BeginTrack(int hit, int x, int y, int clientWidth, int clientHeight);
    bool tracking() const { return m_tracking; }
    // The cursor moved to (x, y): the rectangle follows, kept to its minimum size and bounds.
    void TrackTo(int x, int y);
    // The left button went up: ends the drag; true when the rectangle differs from the start.
    bool EndTrack();
    // Escape or the right button: the rectangle goes back to the start; reports no change.
    bool CancelTrack();

private:
    void OnChangedRect(const EdgeRect& previous);

    int m_handleSize = kDefaultHandleSize;
    WindowHandle m_canvas;
    std::vector<EdgeRect> m_walls;

    bool m_tracking = false;
    int m_hit = kHitNothing;
    int m_startX = 0;
    int m_startY = 0;
    EdgeRect m_startRect;
    TrackerBounds m_bounds;
};
