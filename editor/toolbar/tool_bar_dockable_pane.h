#pragma once

// CToolBarDockablePane: the body of the main window's toolbar pane. It holds the item toolbar,
// which it keeps at its own size (the toolbar stays at the top left), and shows no context menu.
// The main frame puts it into the pane it docks at the top.

#include "editor/toolbar/tool_bar_dlg.h"

#include <QWidget>

class CToolBarDockablePane : public QWidget
{
public:
    CToolBarDockablePane(CFileView& tree, ItemToolbarHost& host, QWidget* parent = nullptr);

    CToolBarDlg& toolBar() { return m_toolBar; }

    QSize sizeHint() const override;
    // As high as the toolbar's buttons, as narrow as the main window likes.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CToolBarDlg m_toolBar;
};
