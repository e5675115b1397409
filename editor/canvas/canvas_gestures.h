#pragma once

// CanvasGestures: what the mouse does on the edit canvas. The left button drags the canvas by its
// caption, or takes hold of the area under the cursor and moves or resizes it with the tracker
// (a press beside the handles draws a rubber band); at release the area is placed inside the
// screen and, when the settings ask, pulled to its neighbours. The right button pans the canvas
// inside the view, or cancels a drag, as Escape does. Moving the cursor without a button
// remembers the area under it and shows the cursor of the handle it is over.
//
// The canvas feeds it its mouse and key events and draws its outline over the back buffer; it
// reaches the canvas through CanvasGestureAccess.

#include "editor/canvas/rect_tracker.h"

#include <QPoint>

class CanvasGestureAccess;
class CRegion;
class QMouseEvent;
class QPainter;

class CanvasGestures
{
public:
    // `trackerWindow` receives the tracker's kTrackerChanged; `editForm` false for the preview
    // form, on which nothing is laid out; the screen's dots start `captionHeight` pixels down.
    CanvasGestures(CanvasGestureAccess& canvas, WindowHandle trackerWindow, bool editForm,
                   int captionHeight);

    const CRectTracker& tracker() const { return m_tracker; }
    // The area under the cursor that a click would act on; null when none.
    CRegion* rememberedArea() const { return m_remembered; }
    void forgetRemembered();
    // While a preview runs the tracker shows no rectangle.
    void forgetTrackerRect() { m_tracker.m_rect = {}; }
    // False while a button holds or pans the canvas: the periodic repaint waits.
    bool editingAllowed() const { return m_editingAllowed; }
    bool idle() const { return m_gesture == Gesture::None; }

    void mouseMove(const QMouseEvent& event);
    void mousePress(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    // True when the gesture took the key: no key acts on the areas while a gesture runs.
    bool keyPress(int key);
    // The drag outline or the rubber band over the back buffer.
    void drawOverlay(QPainter& painter) const;

private:
    void OnLButtonDown(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    void snapReleasedArea(CRegion& area, int hit);
    // Escape or the right button during a drag: the area stays where it was.
    void cancelDrag();
    void refreshWalls();

    CanvasGestureAccess& m_canvas;
    const bool m_editForm;
    const int m_captionHeight;
    CRectTracker m_tracker;

    CRegion* m_remembered = nullptr;
    bool m_leftPressOnArea = false; // the left button took hold of the remembered area
    bool m_editingAllowed;
    bool m_specialScreen = false;
    bool m_crossProgram = false;

    // The gesture of the left or right button.
    enum class Gesture { None, CaptionDrag, RubberBand, Track, Pan };
    Gesture m_gesture = Gesture::None;
    QPoint m_pressGlobal;
    QPoint m_pressPosition; // the canvas's own position at the press
    EdgeRect m_band;
};
