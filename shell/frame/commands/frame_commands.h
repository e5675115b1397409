#pragma once

// FrameCommands: the commands of the main frame's seven menus (file, settings, operate, tools,
// view, language, help), one CommandMenu each, and the popup rules that adjust a menu as it
// opens. The main frame owns it; the menus themselves belong to the menu bar.

#include "shell/frame/popup_menus.h"

#include <QList>

#include <memory>

class CommandFrame;
class CommandMenu;
class HelpCommands;
class LanguageCommands;
class ParamsWindows;
class QAction;
class QMenu;
class ServiceWindows;
class SettingsCommands;

class FrameCommands
{
public:
    // Fills `menus`, the seven menus of the menu bar in their order.
    FrameCommands(CommandFrame& frame, const QList<QMenu*>& menus);
    ~FrameCommands();

    // Relabels every item in the current language.
    void UpdateLanguageTexts();
    // The generated items: help files (46001 + n), the maker's links and contacts (45001,
    // 45002, 45003 + i) and the languages (every other id).
    void OnDynamicMenuCommand(unsigned id);

    // The item of a fixed command in any menu; null when there is none.
    QAction* action(unsigned id) const;
    // Whether the fixed command `id` can run now (CommandMenu::enabledNow); false for none.
    bool enabledNow(unsigned id) const;
    PopupMenus& popups() { return m_popups; }
    SettingsCommands& settings() const { return *m_settings; }
    HelpCommands& help() const { return *m_help; }
    // The communication settings and the IP management tool.
    ServiceWindows& service() const { return *m_service; }
    // The screen parameter wizard's openers.
    ParamsWindows& params() const { return *m_params; }

private:
    PopupMenus m_popups;
    std::unique_ptr<ServiceWindows> m_service;
    std::unique_ptr<ParamsWindows> m_params;
    std::vector<std::unique_ptr<CommandMenu>> m_menus;
    SettingsCommands* m_settings = nullptr;
    LanguageCommands* m_language = nullptr;
    HelpCommands* m_help = nullptr;
};
