#include "controls/message_box.h"
#include "model/language_table.h"
#include "model/system_settings.h"
#include "platform/app_folders.h"
#include "shell/item_plugin_manager.h"
#include "shell/user_folder_check.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    // Without a per-user folder nothing the user changes can be kept: say so before any work.
    if (const QString problem = userFolderProblem(); !problem.isEmpty())
        showMessageBox(nullptr, languageText(problem));

    // The plug-in host outlives every window: the item plug-ins are unloaded only after the main
    // frame and the editors inside it are gone.
    CItemPluginManager pluginHost;

    QMainWindow frame;
    frame.setWindowTitle(GetProductName());
    frame.setMinimumSize(800, 600);
    frame.show();
    const int status = application.exec();

    // Without a per-user folder the user was told at start; any other failure is told now.
    const FileWriteResult saved = SaveSystemSettings(theSystemSettings());
    if (!saved && userFolderProblem().isEmpty()) {
        qWarning("The settings were not saved: %s", qPrintable(saved.error));
        showMessageBox(nullptr, languageText(u"SettingsNotSaved") + u'\n' + GetSettingsFilePath());
    }
    return status;
}
