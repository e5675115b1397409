#include "editor/toolbar/tool_bar_dockable_pane.h"

#include <QResizeEvent>

CToolBarDockablePane::CToolBarDockablePane(CFileView& tree, ItemToolbarHost& host, QWidget* parent)
    : QWidget(parent)
    , m_toolBar(tree, host, this)
{
    setObjectName(QStringLiteral("ToolBarPane"));
    // The main window's own menu of panes does not open over the toolbar either.
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar.show();
}

QSize CToolBarDockablePane::sizeHint() const
{
    return m_toolBar.sizeHint();
}

QSize CToolBarDockablePane::minimumSizeHint() const
{
    return {0, m_toolBar.sizeHint().height()};
}

void CToolBarDockablePane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_toolBar.resize(event->size());
}
