#pragma once

// The help menu: about, then what the maker's notices offer (see popup_menus.h): the online
// help, the update file and a chat link per contact. The help documents of the program's "help"
// folder are opened by the items 46001 + n that other menus carry.
//
// Links and files are opened by the desktop (controls/windows/desktop_opener.h).

#include "shell/frame/commands/command_menu.h"

#include <QList>
#include <QString>
#include <QUrl>

struct HelpFile
{
    QString title; // the file name without its extension
    QString path;
};

// The files of `folder`, sorted by name; sub-folders are left out.
QList<HelpFile> ListHelpFiles(const QString& folder);

// The chat link of a contact's number: "im:<number>", which the desktop hands to the chat
// program registered for it.
QUrl ContactLink(const QString& number);

class HelpCommands : public CommandMenu
{
public:
    HelpCommands(QMenu& menu, CommandFrame& frame);

    // Runs one of the generated items; false for an id that is none of them.
    bool OnHelpCommand(unsigned id);
    const QList<HelpFile>& helpFiles() const { return m_helpFiles; }
    void SetHelpFiles(QList<HelpFile> files) { m_helpFiles = std::move(files); }

private:
    void OnAbout();

    QList<HelpFile> m_helpFiles;
};
