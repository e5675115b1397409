#pragma once

// CanvasGestureAccess: what the mouse gestures on the canvas (CanvasGestures) reach of the canvas:
// its widget, what it shows, the host's preview state and selection, and its redrawing. The
// canvas implements it; the gestures never see the rest of it.

#include <vector>

class CProgram;
class CRegion;
class CScreen;
class QWidget;

class CanvasGestureAccess
{
public:
    virtual ~CanvasGestureAccess() = default;

    // The canvas's window: its cursor, size and place in the view.
    virtual QWidget& canvasWidget() = 0;
    virtual CScreen* screen() const = 0;
    virtual CProgram* program() const = 0;
    virtual int zoom() const = 0;
    // The program's areas with the topmost first.
    virtual std::vector<CRegion*> areasTopmostFirst() const = 0;
    virtual bool previewRunning() const = 0;
    // The user picked `area`: the program tree selects its node.
    virtual void selectArea(const CRegion* area) = 0;
    // `area` changed its rectangle: its picture is drawn again.
    virtual void forgetPicture(const CRegion* area) = 0;
    virtual void UpdateCanvas() = 0;
};
