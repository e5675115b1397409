#include "controls/lx_tabbed_pane.h"

#include <QContextMenuEvent>
#include <QTabBar>
#include <QTabWidget>

CLXTabbedPane::CLXTabbedPane(const QString& title, QWidget* parent)
    : QDockWidget(title, parent)
    , m_tabs(new QTabWidget(this))
{
    // Only closing is left to the user: a pane that cannot float ignores a double click on its
    // title and cannot be torn off by a drag.
    setFeatures(QDockWidget::DockWidgetClosable);
    m_tabs->setMovable(false);
    m_tabs->tabBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_tabs);
}

int CLXTabbedPane::addTab(QWidget* page, const QString& label)
{
    return m_tabs->addTab(page, label);
}

void CLXTabbedPane::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
