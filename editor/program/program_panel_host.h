#pragma once

// ProgramPanelHost: what the program parameter panel needs of the program view around it when a
// border change reaches the canvas: the program tree's selection, a full redraw of the canvas and
// the canvas window that hears of a changed item. The program view implements it (CScreenView);
// a test implements it with counters.

#include "model/project/item_index.h"

class QObject;

class ProgramPanelHost
{
public:
    virtual ~ProgramPanelHost() = default;

    // The program tree's selection ({-1, -1, -1} when nothing is selected).
    virtual ItemIndex selection() const = 0;
    // The canvas draws the current screen and its areas again.
    virtual void UpdateCanvas() = 0;
    // The canvas, which stores and redraws the selected item on WM_ITEM_CHANGED; null without one.
    virtual QObject* canvasWindow() const = 0;
};
