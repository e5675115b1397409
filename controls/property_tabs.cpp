#include "controls/property_tabs.h"

#include <QContextMenuEvent>
#include <QTabBar>
#include <QTabWidget>

CPropertyTabs::CPropertyTabs(const QString& title, QWidget* parent)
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

int CPropertyTabs::addTab(QWidget* page, const QString& label)
{
    return m_tabs->addTab(page, label);
}

void CPropertyTabs::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
