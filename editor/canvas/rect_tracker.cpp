#include "editor/canvas/rect_tracker.h"

#include <QPainter>

CRectTracker::CRectTracker(const EdgeRect& rect, unsigned style, WindowHandle canvas)
    : m_rect(rect)
    , m_minWidth(2 * kDefaultHandleSize)
    , m_minHeight(2 * kDefaultHandleSize)
    , m_style(style)
    , m_canvas(canvas)
{}

void CRectTracker::Draw(QPainter& painter) const
{
    const EdgeRect r = m_rect.normalized();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.save();
    QPen pen(Qt::black);
    pen.setStyle(m_style & kTrackerDottedLine ? Qt::DotLine : Qt::SolidLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
    const int size = GetHandleSize();
    for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit) {
        const EdgeRect box = handleBox(r, hit, size);
        painter.fillRect(box.left, box.top, box.width(), box.height(), Qt::black);
    }
    painter.restore();
}

void CRectTracker::BeginTrack(int hit, int x, int y, int clientWidth, int clientHeight)
{
    m_tracking = hit != kHitNothing;
    m_hit = hit;
    m_startX = x;
    m_startY = y;
    m_startRect = m_rect;
    m_bounds = {clientWidth, clientHeight, m_margin, m_topOffset, m_walls};
}

void CRectTracker::TrackTo(int x, int y)
{
    if (!m_tracking)
        return;
    const EdgeRect previous = m_rect;
    EdgeRect next = dragRect(m_startRect, m_hit, x - m_startX, y - m_startY);
    next = enforceMinimumSize(next, m_hit, m_minWidth, m_minHeight);
    if (next == previous)
        return;
    m_rect = next;
    OnChangedRect(previous);
}

bool CRectTracker::EndTrack()
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    return !(m_rect == m_startRect);
}

bool CRectTracker::CancelTrack()
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_rect = m_startRect;
    postMessage(m_canvas, kTrackerChanged);
    return false;
}

void CRectTracker::OnChangedRect(const EdgeRect& previous)
{
    m_rect = constrainChangedRect(m_rect, previous, m_bounds);
    postMessage(m_canvas, kTrackerChanged);
}
