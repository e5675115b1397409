#pragma once

// CanvasToolbarTarget: what the canvas toolbar needs of the program view around it. The view
// implements it; the toolbar never reaches the canvas or the program tree directly, and a test
// implements it with a few counters.

#include "model/project/item_index.h"

#include <QRect>

class CRegion;

class CanvasToolbarTarget
{
public:
    virtual ~CanvasToolbarTarget() = default;

    // The program tree's selection ({-1, -1, -1} when nothing is selected).
    virtual ItemIndex selection() const = 0;
    // The selected screen's zoom changed: the canvas takes the screen's new size.
    virtual void ResizeToScreen() = 0;
    // Background, areas and caption are drawn again and repainted.
    virtual void UpdateCanvas() = 0;
    // `area`'s picture is rendered again by its plug-in (current page) and only its rectangle
    // is repainted.
    virtual void RedrawArea(CRegion& area) = 0;
    // True while a preview runs: the zoom, align and page buttons then do nothing.
    virtual bool previewRunning() const = 0;
    // Posts the main window command `id` (the centre button posts 32885).
    virtual void postFrameCommand(unsigned id) = 0;
};
