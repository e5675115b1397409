#pragma once

// CCanvasToolbar: the strip of buttons under the canvas. It zooms the selected screen, moves the
// selected area against its neighbours or the screen's edge, lets the area fill the screen, pages
// through the pages of the area's item, centres the canvas, and switches the snapping of areas
// on and off (the setting bPullThreshold, saved at once).
//
// The view creates it in a 30-pixel strip at its bottom and keeps it above the canvas by its own
// layout. The toolbar reaches the view, the canvas and the program tree's selection only through
// CanvasToolbarTarget; what it does to the document is canvas_toolbar_actions.h. The document
// and the target belong to the view; the toolbar owns its controls.
//
// While a preview runs the zoom, align and page handlers do nothing (the preview also disables
// their buttons through EnableButtons); the centre button and the snapping check box still work.

#include "platform/atomic_file.h"

#include <QWidget>

#include <vector>

class CProjectDocument;
class CPushButton;
class CRegion;
class CanvasToolbarTarget;
class QCheckBox;
class QLabel;

class CCanvasToolbar : public QWidget
{
public:
    // The controls, left to right.
    static constexpr int kZoomInButton = 1052;
    static constexpr int kZoomOutButton = 1056;
    static constexpr int kAreaLeftButton = 1057;
    static constexpr int kAreaRightButton = 1058;
    static constexpr int kAreaUpButton = 1059;
    static constexpr int kAreaDownButton = 1061;
    static constexpr int kAreaMaximiseButton = 1062;
    static constexpr int kPreviousPageButton = 1063;
    static constexpr int kPageDisplay = 1065;
    static constexpr int kNextPageButton = 1064;
    static constexpr int kScreenCenteredButton = 1217;
    static constexpr int kPullThresholdBox = 1127;
    // The main window's command that centres the canvas.
    static constexpr unsigned kCenterCanvasCommand = 32885;

    CCanvasToolbar(CProjectDocument& document, CanvasToolbarTarget& target,
                   QWidget* parent = nullptr);

    // Tooltips and the check box's caption from the language table, then the layout again.
    void UpdateLanguageTexts();
    // Enables or disables the zoom, align and page buttons (not the centre button or the box).
    void EnableButtons(bool enable);
    // The check box shows the setting again (after the system settings dialog changed it).
    void RefreshPullThreshold();

    // The buttons' handlers; Zoom is also the main menu's zoom in and zoom out.
    void Zoom(bool in);
    void AlignArea(int direction);
    void OnPreviousPage();
    void OnNextPage();
    void OnScreenCentered();
    // Stores the snapping switch in the settings and writes the settings file; the result of
    // the write.
    FileWriteResult OnPullThreshold(bool on);
    // Shows "page/count" and stores both in the selected area. The canvas calls it when an item
    // editor reports a page change.
    void ShowPage(int page, int count);
    // Shows the page `area` holds, or "0/0" without an area; stores nothing. The view calls it
    // when the selection changes, so that no other area's page stays on show.
    void ShowAreaPage(const CRegion* area);

    // The controls by id; null for another id.
    CPushButton* button(int id) const;
    QLabel* pageDisplay() const { return m_pageDisplay; }
    QCheckBox* pullThresholdBox() const { return m_pullThreshold; }

    QSize sizeHint() const override;

private:
    void createControls();
    QLabel* createPageDisplay();
    void connectButton(CPushButton* button, int id);
    // Each control to the right of the one before it, centred on it vertically.
    void LayoutControls();
    void redrawAfterPageChange(CRegion& area);

    CProjectDocument& m_document;
    CanvasToolbarTarget& m_target;
    std::vector<CPushButton*> m_buttons; // in the order of the strip
    std::vector<QWidget*> m_controls;  // every control, in the order of the strip
    QLabel* m_pageDisplay = nullptr;
    QCheckBox* m_pullThreshold = nullptr;
};
