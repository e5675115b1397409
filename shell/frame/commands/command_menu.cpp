#include "shell/frame/commands/command_menu.h"

#include <QAction>
#include <QMenu>

CommandMenu::CommandMenu(QMenu& menu, CommandFrame& frame)
    : m_menu(menu)
    , m_frame(frame)
{
    connect(&m_menu, &QMenu::aboutToShow, this, &CommandMenu::UpdateCommandUi);
}

CommandMenu::~CommandMenu() = default;

QAction* CommandMenu::addCommand(QMenu& menu, unsigned id, Label label, Handler handler,
                                 Rule enabled)
{
    QAction* action = menu.addAction(label());
    action->setData(id);
    const bool hasHandler = bool(handler);
    if (hasHandler)
        connect(action, &QAction::triggered, this, [run = std::move(handler)] { run(); });
    action->setEnabled(hasHandler && enabled());
    m_items.push_back({action, std::move(label), std::move(enabled), hasHandler});
    return action;
}

QAction* CommandMenu::addCommand(unsigned id, Label label, Handler handler, Rule enabled)
{
    return addCommand(m_menu, id, std::move(label), std::move(handler), std::move(enabled));
}

QMenu* CommandMenu::addSubmenu(QMenu& parent, Label title)
{
    QMenu* submenu = parent.addMenu(title());
    m_submenus.push_back({submenu, std::move(title)});
    return submenu;
}

void CommandMenu::UpdateCommandUi()
{
    for (const Submenu& submenu : m_submenus)
        submenu.menu->setTitle(submenu.title());
    for (const Item& item : m_items) {
        item.action->setText(item.label());
        item.action->setEnabled(item.hasHandler && item.enabled());
    }
    OnUpdateCommandUi();
}

QAction* CommandMenu::action(unsigned id) const
{
    for (const Item& item : m_items) {
        if (commandId(item.action) == id)
            return item.action;
    }
    return nullptr;
}

bool CommandMenu::enabledNow(unsigned id) const
{
    for (const Item& item : m_items) {
        if (commandId(item.action) == id)
            return item.hasHandler && item.enabled();
    }
    return false;
}

unsigned commandId(const QAction* action)
{
    return action ? action->data().toUInt() : 0;
}
