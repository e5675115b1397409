#include "shell/frame/commands/menus/language_commands.h"

#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/popup_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

LanguageCommands::LanguageCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
    , m_marks(new QActionGroup(this))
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

void LanguageCommands::OnUpdateCommandUi()
{
    // The items were made anew as the menu opened (the popup rules run first).
    CLanguageTable& table = theLanguageTable();
    for (QAction* action : menu().actions()) {
        const QString path = table.FindById(qint32(commandId(action)));
        if (path.isEmpty())
            continue;
        action->setCheckable(true);
        m_marks->addAction(action);
        action->setChecked(path == table.currentFile());
    }
}
