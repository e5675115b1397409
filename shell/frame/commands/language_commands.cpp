#include "shell/frame/commands/language_commands.h"

#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/popup_menus.h"

#include <QAction>
#include <QMenu>

LanguageCommands::LanguageCommands(QMenu& menu, CMainFrame& frame)
    : CommandMenu(menu, frame)
{
    // Stands for the languages until the menu first opens; it is not one of this menu's
    // commands, since opening the menu replaces it.
    QAction* placeholder = menu.addAction(frame.languageName());
    placeholder->setData(popupids::kLanguagePlaceholder);
    placeholder->setEnabled(false);
}

void LanguageCommands::OnLanguageCommand(unsigned id)
{
    CLanguageTable& table = theLanguageTable();
    for (const LanguageFileEntry& language : table.languages()) {
        if (unsigned(language.id) != id)
            continue;
        // The name is the frame's before the reload relabels the windows, so the plug-in
        // editors are told the new one.
        frame().SetLanguageName(language.name);
        table.LoadLanguageById(language.id, theSystemSettings());
        return;
    }
}
