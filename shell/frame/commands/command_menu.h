#pragma once

// CommandMenu: one menu of the main frame's menu bar and its commands. Each item carries its
// command id (QAction::data), a label read from the language table and a rule that says whether
// it is enabled; both are applied when the menu is about to show and when the language changes
// (UpdateCommandUi). The menu classes of this folder fill it; the QMenu itself belongs to the
// menu bar, the CommandMenu to the main frame.
//
// A command whose window does not exist yet is added without a handler: it keeps its label and
// stays disabled.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CommandFrame;
class QAction;
class QMenu;

class CommandMenu : public QObject
{
public:
    CommandMenu(QMenu& menu, CommandFrame& frame);
    ~CommandMenu() override;

    QMenu& menu() const { return m_menu; }
    // Relabels every item from the language table and enables it by its rule.
    void UpdateCommandUi();
    // The item of `id` in this menu or its submenus; null when there is none.
    QAction* action(unsigned id) const;
    // Whether the command `id` of this menu can run now: its handler exists and its rule holds
    // at this moment (an item's enabled state is only refreshed when its menu opens).
    bool enabledNow(unsigned id) const;

protected:
    using Label = std::function<QString()>;
    using Rule = std::function<bool()>;
    using Handler = std::function<void()>;

    static bool always() { return true; }

    // An item of `menu` (this menu or one of its submenus). Without a handler the item stays
    // disabled whatever `enabled` says.
    QAction* addCommand(QMenu& menu, unsigned id, Label label, Handler handler,
                        Rule enabled = &CommandMenu::always);
    QAction* addCommand(unsigned id, Label label, Handler handler,
                        Rule enabled = &CommandMenu::always);
    // A submenu whose title follows the language.
    QMenu* addSubmenu(QMenu& parent, Label title);
    // Runs after the labels and rules when the menu is about to show.
    virtual void OnUpdateCommandUi() {}

    CommandFrame& frame() const { return m_frame; }

private:
    struct Item
    {
        QAction* action = nullptr;
        Label label;
        Rule enabled;
        bool hasHandler = false;
    };
    struct Submenu
    {
        QMenu* menu = nullptr;
        Label title;
    };

    QMenu& m_menu;
    CommandFrame& m_frame;
    std::vector<Item> m_items;
    std::vector<Submenu> m_submenus;
};

// The command id an item carries; 0 for a separator or a submenu's item.
unsigned commandId(const QAction* action);
