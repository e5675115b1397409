#include "editor/canvas/canvas_gestures.h"

#include "editor/canvas/area_neighbours.h"
#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/canvas_gesture_access.h"
#include "editor/canvas/cross_border.h"

#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/system_settings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace {

// Tracker style and minimum size when the canvas is made.
constexpr unsigned kCanvasTrackerStyle = kTrackerSolidLine | kTrackerResizeOutside;
constexpr int kTrackerMinimum = 24;

EdgeRect edgeRectOf(const AreaRect& r, int dy)
{
    return {r.x, r.y + dy, r.right(), r.bottom() + dy};
}

Qt::CursorShape cursorOfHit(int hit)
{
    switch (hit) {
    case kHitTopLeft:
    case kHitBottomRight:
        return Qt::SizeFDiagCursor;
    case kHitTopRight:
    case kHitBottomLeft:
        return Qt::SizeBDiagCursor;
    case kHitTop:
    case kHitBottom:
        return Qt::SizeVerCursor;
    case kHitLeft:
    case kHitRight:
        return Qt::SizeHorCursor;
    case kHitMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

CanvasGestures::CanvasGestures(CanvasGestureAccess& canvas, WindowHandle trackerWindow,
                               bool editForm, int captionHeight)
    : m_canvas(canvas)
    , m_editForm(editForm)
    , m_captionHeight(captionHeight)
    , m_tracker({}, kCanvasTrackerStyle, trackerWindow)
    , m_editingAllowed(editForm)
{
    m_tracker.m_minWidth = kTrackerMinimum;
    m_tracker.m_minHeight = kTrackerMinimum;
    m_tracker.SetHandleSize(CRectTracker::kDefaultHandleSize);
    m_tracker.m_topOffset = captionHeight;
}

void CanvasGestures::forgetRemembered()
{
    m_remembered = nullptr;
    m_tracker.m_rect = {};
}

void CanvasGestures::drawOverlay(QPainter& painter) const
{
    if (m_gesture == Gesture::Track) {
        m_tracker.Draw(painter);
    } else if (m_gesture == Gesture::RubberBand) {
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        const EdgeRect band = m_band.normalized();
        painter.drawRect(band.left, band.top, band.width(), band.height());
    }
}

void CanvasGestures::refreshWalls()
{
    const CScreen* shown = m_canvas.screen();
    const CProgram* shownProgram = m_canvas.program();
    m_specialScreen = shown && shown->screenType != 0;
    m_crossProgram = shownProgram && shownProgram->nProgramFlag != 0;
    const int border = shownProgram ? shownProgram->GetBorderWidth() : 0;
    m_tracker.SetWalls(shown ? crossScreenWalls(*shown, border, m_canvas.zoom(), m_captionHeight)
                             : std::vector<EdgeRect>{});
}

void CanvasGestures::mouseMove(const QMouseEvent& event)
{
    QWidget& widget = m_canvas.canvasWidget();
    const QPoint point = event.position().toPoint();
    switch (m_gesture) {
    case Gesture::Track:
        m_tracker.TrackTo(point.x(), point.y());
        return;
    case Gesture::RubberBand:
        m_band.right = point.x();
        m_band.bottom = point.y();
        widget.update();
        return;
    case Gesture::CaptionDrag:
    case Gesture::Pan:
        widget.move(m_pressPosition + event.globalPosition().toPoint() - m_pressGlobal);
        return;
    case Gesture::None:
        break;
    }
    if (!m_editForm || event.buttons() != Qt::NoButton || m_canvas.previewRunning())
        return;
    refreshWalls();
    const int handle = m_tracker.GetHandleSize();
    for (CRegion* area : m_canvas.areasTopmostFirst()) {
        const EdgeRect rect = edgeRectOf(area->GetRect(), m_captionHeight);
        if (rect.inflated(handle).contains(point.x(), point.y())) {
            m_remembered = area;
            m_tracker.m_rect = rect;
            break;
        }
    }
    const bool overCaption = point.y() < m_captionHeight;
    int hit = kHitNothing;
    if (m_remembered && !m_crossProgram)
        hit = m_tracker.HitTest(point.x(), point.y());
    widget.setCursor(overCaption ? Qt::SizeAllCursor : cursorOfHit(hit));
}

void CanvasGestures::mousePress(const QMouseEvent& event)
{
    QWidget& widget = m_canvas.canvasWidget();
    const QPoint point = event.position().toPoint();
    m_pressGlobal = event.globalPosition().toPoint();
    m_pressPosition = widget.pos();
    if (event.button() == Qt::RightButton) {
        if (m_gesture == Gesture::Track) {
            cancelDrag();
            return;
        }
        if (m_editForm && m_gesture == Gesture::None) {
            // The right button pans the canvas inside the view.
            m_gesture = Gesture::Pan;
            m_editingAllowed = false;
            widget.setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    if (event.button() == Qt::LeftButton && m_editForm && m_gesture == Gesture::None)
        OnLButtonDown(point);
}

void CanvasGestures::OnLButtonDown(const QPoint& point)
{
    QWidget& widget = m_canvas.canvasWidget();
    if (point.y() < m_captionHeight) {
        m_gesture = Gesture::CaptionDrag;
        widget.setCursor(Qt::SizeAllCursor);
        return;
    }
    if (!m_remembered || m_canvas.previewRunning())
        return;
    m_editingAllowed = false;
    CRegion* area = m_remembered;
    const int z = m_canvas.zoom();
    m_canvas.selectArea(area);
    // Selecting may have shown another program: the area under the cursor is gone then.
    if (m_remembered != area) {
        m_editingAllowed = true;
        return;
    }
    m_tracker.m_rect = edgeRectOf(area->GetRect(), m_captionHeight);
    m_tracker.m_minWidth = 16 * z;
    m_tracker.m_minHeight = 8 * z;
    if (m_specialScreen && m_crossProgram) {
        // The single area of a cross-screen program keeps its place.
        m_editingAllowed = true;
        return;
    }
    m_leftPressOnArea = true;
    const CProgram* shownProgram = m_canvas.program();
    m_tracker.m_margin = shownProgram ? shownProgram->GetBorderWidth() * z : 0;
    const int hit = m_tracker.HitTest(point.x(), point.y());
    if (hit == kHitNothing) {
        m_gesture = Gesture::RubberBand;
        m_band = {point.x(), point.y(), point.x(), point.y()};
        return;
    }
    m_gesture = Gesture::Track;
    m_tracker.BeginTrack(hit, point.x(), point.y(), widget.width(), widget.height());
}

void CanvasGestures::mouseRelease(const QMouseEvent& event)
{
    QWidget& widget = m_canvas.canvasWidget();
    const Gesture gesture = m_gesture;
    if (event.button() == Qt::RightButton) {
        if (gesture == Gesture::Pan) {
            m_gesture = Gesture::None;
            m_editingAllowed = true;
            widget.unsetCursor();
        }
        return;
    }
    if (event.button() != Qt::LeftButton)
        return;
    if (gesture == Gesture::Pan)
        return;
    m_gesture = Gesture::None;
    if (gesture == Gesture::CaptionDrag) {
        // The canvas goes under its siblings, so that the canvas toolbar stays on top.
        widget.lower();
        return;
    }
    if (gesture == Gesture::Track)
        m_tracker.EndTrack();
    // Only a press that took hold of an area ends in placing it.
    const bool pressedOnArea = std::exchange(m_leftPressOnArea, false);
    if (pressedOnArea)
        OnLButtonUp(event.position().toPoint());
    m_editingAllowed = m_editForm;
}

void CanvasGestures::OnLButtonUp(const QPoint& point)
{
    if (!m_editForm || !m_remembered || m_canvas.previewRunning())
        return;
    QWidget& widget = m_canvas.canvasWidget();
    CProgram* shownProgram = m_canvas.program();
    if (!shownProgram) {
        forgetRemembered();
        return;
    }
    CRegion& area = *m_remembered;
    shownProgram->SendAreaToBack(&area);
    const EdgeRect tracked = m_tracker.m_rect.normalized();
    const int hit = trackerHitTest(tracked, m_tracker.GetHandleSize(), point.x(), point.y());
    const int z = m_canvas.zoom();
    const ReleaseBounds bounds{widget.width(),
                               widget.height(),
                               m_captionHeight,
                               shownProgram->GetBorderWidth() * z,
                               z,
                               area.GetBorderWidth()};
    const std::optional<AreaRect> placed = placeReleasedArea(tracked, bounds);
    if (!placed) {
        widget.update();
        return;
    }
    if (area.SetRect(placed->x, placed->y, placed->width, placed->height))
        m_canvas.forgetPicture(&area);
    if (theSystemSettings().usePullThreshold)
        snapReleasedArea(area, hit);
    m_canvas.UpdateCanvas();
    forgetRemembered();
    widget.lower();
}

void CanvasGestures::snapReleasedArea(CRegion& area, int hit)
{
    const Neighbours neighbours{
        NearestNeighbour(area, NeighbourSide::Left), NearestNeighbour(area, NeighbourSide::Right),
        NearestNeighbour(area, NeighbourSide::Above), NearestNeighbour(area, NeighbourSide::Below)};
    const int pull = theSystemSettings().pullThreshold * area.display().nZoom;
    const AreaRect before = area.GetRect();
    const AreaRect snapped = snapToNeighbours(before, hit, neighbours, pull);
    if (!(snapped == before) && area.SetRect(snapped.x, snapped.y, snapped.width, snapped.height))
        m_canvas.forgetPicture(&area);
}

bool CanvasGestures::keyPress(int key)
{
    if (key == Qt::Key_Escape && m_gesture == Gesture::Track) {
        cancelDrag();
        return true;
    }
    return m_gesture != Gesture::None;
}

void CanvasGestures::cancelDrag()
{
    m_tracker.CancelTrack();
    m_gesture = Gesture::None;
    m_leftPressOnArea = false;
    m_editingAllowed = true;
    forgetRemembered();
}
