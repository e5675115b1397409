#pragma once

// CItemToolbarPane: the body of the main window's toolbar pane. It holds the item toolbar,
// which it keeps at its own size (the toolbar stays at the top left), and shows no context menu.
// The main frame puts it into the pane it docks at the top.

#include "editor/toolbar/item_toolbar.h"

#include <QWidget>

class CItemToolbarPane : public QWidget
{
public:
    CItemToolbarPane(CProgramTree& tree, ItemToolbarHost& host, QWidget* parent = nullptr);

    CItemToolbar& toolBar() { return m_toolBar; }

    QSize sizeHint() const override;
    // As high as the toolbar's buttons, as narrow as the main window likes.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CItemToolbar m_toolBar;
};
