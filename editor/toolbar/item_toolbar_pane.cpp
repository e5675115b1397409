#include "editor/toolbar/item_toolbar_pane.h"

#include <QResizeEvent>

CItemToolbarPane::CItemToolbarPane(CProgramTree& tree, ItemToolbarHost& host, QWidget* parent)
    : QWidget(parent)
    , m_toolBar(tree, host, this)
{
    setObjectName(QStringLiteral("ToolBarPane"));
    // The main window's own menu of panes does not open over the toolbar either.
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar.show();
}

QSize CItemToolbarPane::sizeHint() const
{
    return m_toolBar.sizeHint();
}

QSize CItemToolbarPane::minimumSizeHint() const
{
    return {0, m_toolBar.sizeHint().height()};
}

void CItemToolbarPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_toolBar.resize(event->size());
}
