#pragma once

// The language menu: one item per language file found, built each time the menu opens (see
// popup_menus.h), the language loaded now marked; choosing one loads it and relabels every
// window.

#include "shell/frame/commands/command_menu.h"

class QActionGroup;

class LanguageCommands : public CommandMenu
{
public:
    LanguageCommands(QMenu& menu, CommandFrame& frame);

    // Loads the language of that menu id; its name becomes the frame's and the settings'.
    // Nothing for an id no language has.
    void OnLanguageCommand(unsigned id);

protected:
    // Marks the item of the language loaded now, one at a time.
    void OnUpdateCommandUi() override;

private:
    QActionGroup* m_marks = nullptr;
};
