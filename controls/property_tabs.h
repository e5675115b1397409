#pragma once

// The tab container of the property pane: a docked pane of tabs that stays docked. It cannot
// float (a double click on its title does nothing), be dragged out or be moved, its tabs cannot
// be dragged off, and it offers no context menu.

#include <QDockWidget>

class QTabWidget;

class CPropertyTabs : public QDockWidget
{
public:
    explicit CPropertyTabs(const QString& title, QWidget* parent = nullptr);

    // Adds a tab showing `page` (the pane takes it); returns the tab's index.
    int addTab(QWidget* page, const QString& label);
    QTabWidget* tabs() const { return m_tabs; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTabWidget* m_tabs = nullptr;
};
