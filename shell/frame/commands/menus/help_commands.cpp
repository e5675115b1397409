#include "shell/frame/commands/menus/help_commands.h"

#include "controls/message_box.h"
#include "controls/windows/desktop_opener.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/popup_menus.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace {

void openFileIfPresent(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        openWithDesktop(QUrl::fromLocalFile(path));
}

} // namespace

QList<HelpFile> ListHelpFiles(const QString& folder)
{
    QList<HelpFile> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        files.append({file.completeBaseName(), file.absoluteFilePath()});
    return files;
}

QUrl ContactLink(const QString& number)
{
    QUrl link;
    link.setScheme(QStringLiteral("im"));
    link.setPath(number);
    return link;
}

HelpCommands::HelpCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
    , m_helpFiles(ListHelpFiles(GetAppDirectory() + QStringLiteral("/help")))
{
    addCommand(
        popupids::kAbout, [] { return languageText(u"About"); }, [this] { OnAbout(); });
}

void HelpCommands::OnAbout()
{
    // The version name begins with the product's name.
    showMessageBox(&frame().frameWindow(), GetProductVersionName());
}

bool HelpCommands::OnHelpCommand(unsigned id)
{
    using namespace popupids;
    const MakerNotices& notices = frame().notices();
    if (id >= kFirstHelpFile && id <= kLastHelpFile) {
        const qsizetype n = qsizetype(id - kFirstHelpFile);
        if (n < m_helpFiles.size())
            openFileIfPresent(m_helpFiles[n].path);
    } else if (id == kWebHelp) {
        if (!notices.webLink.isEmpty())
            openWithDesktop(QUrl(notices.webLink));
    } else if (id == kUpdate) {
        openFileIfPresent(notices.updatePath);
    } else if (id >= kFirstContact && id <= kLastContact) {
        const qsizetype i = qsizetype(id - kFirstContact);
        if (notices.loaded && i < notices.contacts.size())
            openWithDesktop(ContactLink(notices.contacts[i].number));
    } else if (id != kFirstHelpFile - 1) {
        return false;
    }
    return true;
}
