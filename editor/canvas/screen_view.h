#pragma once

// CScreenView: the program view in the middle of the main window. It holds the canvas (which the
// user may drag and pan inside it) and, in a strip along its bottom, the canvas toolbar; it shows
// what the program tree selects and routes the keys: Delete always deletes the tree's selection,
// the arrow keys move the selected area.
//
// The view is the canvas's and the toolbar's one link to the rest of the editor: it implements
// what each needs (CanvasHost, CanvasToolbarTarget) on the program tree and the document, and what
// the program parameter panel needs to reach the canvas (ProgramPanelHost).

#include "editor/canvas/canvas_toolbar_target.h"
#include "editor/canvas/screen_canvas.h"
#include "editor/program/program_panel_host.h"

#include <QWidget>

#include <functional>

class CProgramTree;
class CProjectDocument;
class CCanvasToolbar;

class CScreenView : public QWidget,
                    public CanvasHost,
                    public CanvasToolbarTarget,
                    public ProgramPanelHost
{
public:
    // `postFrameCommand` runs a main window command later (the centre button's 32885).
    CScreenView(CProjectDocument& document, CProgramTree& fileView,
                std::function<void(unsigned)> postFrameCommand, QWidget* parent = nullptr);
    ~CScreenView() override;

    CScreenCanvas* canvas() const { return m_canvas; }
    CCanvasToolbar* canvasToolBar() const { return m_toolBar; }

    // Shows `item`'s screen and program on the canvas, sized to the screen, with its area
    // selected; nothing selected hides the canvas, and so does a screen too large to draw at its
    // zoom (the user is told).
    void ShowItem(const ItemIndex& item);
    // The preview runs: the canvas leaves its areas alone and the toolbar's buttons are inert.
    void SetPreviewRunning(bool running);
    // The main window's centre command: the canvas goes to the middle of the view, or to (10, 10)
    // when it is larger than the view.
    void CenterCanvas();

    // CanvasHost
    void SelectArea(const ItemIndex& area) override;
    QString NodeText(const ItemIndex& item) const override;
    void ShowPage(int page, int count) override;
    bool previewRunning() const override { return m_previewRunning; }

    // CanvasToolbarTarget and ProgramPanelHost
    ItemIndex selection() const override;
    void ResizeToScreen() override;
    void UpdateCanvas() override;
    void RedrawArea(CRegion& area) override;
    void postFrameCommand(unsigned id) override { m_postFrameCommand(id); }

    // ProgramPanelHost
    QObject* canvasWindow() const override { return m_canvas; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutInView();
    void showCanvasSizedToScreen();

    CProjectDocument& m_document;
    CProgramTree& m_fileView;
    std::function<void(unsigned)> m_postFrameCommand;
    CScreenCanvas* m_canvas = nullptr;
    CCanvasToolbar* m_toolBar = nullptr;
    bool m_previewRunning = false;
};
