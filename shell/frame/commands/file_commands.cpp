#include "shell/frame/commands/file_commands.h"

#include "controls/message_box.h"
#include "model/project/korbit_doc.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "shell/app/korbit_app.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/property_pane.h"

#include <QFileDialog>
#include <QMenu>

namespace {

const QString kProjectFilter = QStringLiteral("( *.lx3 ) (*.lx3)");

} // namespace

FileCommands::FileCommands(QMenu& menu, CMainFrame& frame)
    : CommandMenu(menu, frame)
{
    QMenu* newMenu = addSubmenu(menu, [] { return languageText(u"mNew"); });
    addCommand(*newMenu, 32849, []() -> QString { return languageText(u"mNew") + u"\tCtrl+N"; },
               {});
    addCommand(*newMenu, 32921,
               []() -> QString { return languageText(u"NewCrossScreen") + u"\tCtrl+C"; }, {});
    addCommand(
        57601, [] { return languageText(u"mOpen"); }, [this] { OnFileOpen(); });
    addCommand(
        32881, [] { return languageText(u"mSave"); }, [&frame] { frame.saveOpenScreens(); });
    addCommand(
        32883, [] { return languageText(u"mSaveAs"); }, [this] { OnFileSaveAs(); });
    menu.addSeparator();
    addCommand(
        57665, [] { return languageText(u"mExit"); }, [&frame] { frame.close(); });
}

void FileCommands::OnFileOpen()
{
    const QString path = QFileDialog::getOpenFileName(&frame(), languageText(u"mOpen"),
                                                      GetProjectDirectory(), kProjectFilter);
    if (path.isEmpty())
        return;
    const OpenFileResult opened = frame().app().document().OpenProjectFile(path);
    if (!opened.messageKey().isEmpty())
        showMessageBox(&frame(), languageText(opened.messageKey()));
}

void FileCommands::OnFileSaveAs()
{
    const int index = frame().selectedItem().screen;
    CScreen* screen = frame().selectedScreen();
    if (!screen)
        return;
    const QString path = QFileDialog::getSaveFileName(&frame(), languageText(u"mSaveAs"),
                                                      screen->GetFilePath(), kProjectFilter);
    if (path.isEmpty())
        return;
    frame().propertyPane()->StoreEditorIntoRegion(frame().selectedItem());
    // A copy: the screen stays with its own file, so a path that another open screen owns is
    // never shared by two screens.
    if (!frame().app().document().SaveScreen(index, path))
        showMessageBox(&frame(), languageText(u"ProjectSaveFailed") + u'\n' + path);
}
