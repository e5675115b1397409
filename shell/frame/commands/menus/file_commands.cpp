#include "shell/frame/commands/menus/file_commands.h"

#include "editor/tree/program_tree.h"
#include "editor/tree/tree_commands.h"
#include "model/settings/language_table.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/windows/params_windows.h"

#include <QMainWindow>
#include <QMenu>
#include <QShortcut>

FileCommands::FileCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
{
    QMenu* newMenu = addSubmenu(menu, [] { return languageText(u"mNew"); });
    const Handler newScreen = [&frame] { frame.paramsWindows().OnNewScreen(0); };
    addCommand(
        *newMenu, 32849, []() -> QString { return languageText(u"mNew") + u"\tCtrl+N"; },
        newScreen);
    auto* newScreenKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &frame.frameWindow());
    connect(newScreenKey, &QShortcut::activated, this, newScreen);
    // No key of its own: Ctrl+C copies.
    addCommand(
        *newMenu, 32921, [] { return languageText(u"NewCrossScreen"); },
        [&frame] { frame.paramsWindows().OnNewScreen(1); });
    addCommand(
        57601, [] { return languageText(u"mOpen"); },
        [&frame] { frame.fileView()->commands().OpenProject(); });
    addCommand(
        32881, [] { return languageText(u"mSave"); }, [&frame] { frame.saveOpenScreens(); });
    addCommand(
        32883, [] { return languageText(u"mSaveAs"); },
        [&frame] { frame.fileView()->commands().SaveProjectAs(); });
    menu.addSeparator();
    addCommand(
        57665, [] { return languageText(u"mExit"); }, [&frame] { frame.frameWindow().close(); });
}
