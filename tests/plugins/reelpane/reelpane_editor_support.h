#pragma once

// What the Flash editor's tests share: a movie the renderer draws only in part, message boxes and
// a file dialog answered at once, and a notify window that counts what the editor tells it.

#include "controls/user_prompts.h"
#include "platform/window_message.h"
#include "plugin-api/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "tests/swf/swf_writer_support.h"

#include <QFile>
#include <QStringList>
#include <QWidget>

namespace reelpanetest {

// A one-frame movie whose frame carries a script, which the renderer does not run; false when
// the file cannot be written.
inline bool writeScriptedMovie(const QString& path)
{
    swftest::MovieWriter movie(40, 20);
    movie.background(Qt::black);
    swftest::defineRectangle(movie, 1, 0, 0, 20, 20, Qt::red);
    movie.place(1, 1);
    movie.tag(12, QByteArray(1, '\0'));
    movie.showFrame();
    movie.end();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(movie.fws()) == movie.fws().size();
}

class FixedTexts : public LanguageTexts
{
public:
    explicit FixedTexts(const QList<LanguageTextEntry>& entries = {}) { m_entries = entries; }
};

// Answers every message box at once and records it; the open dialog gives `chosenFile`.
class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString& detail) override
    {
        told.append(key);
        details.append(detail);
    }
    void TellAfter(QWidget*, const QString& lead, const QString& key) override
    {
        told.append(key);
        details.append(lead);
    }
    bool AskYesNo(QWidget*, const QString& key) override { return told.append(key), true; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override
    {
        told.append(key);
        return PromptAnswer::Yes;
    }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString& filter) override
    {
        lastFilter = filter;
        return chosenFile;
    }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }

    QString chosenFile;
    QString lastFilter;
    QStringList told;
    QStringList details;
};

class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow()
        : MessageWindow(this)
    {
        onMessage(WM_EDITOR_RECTCHANGED, [this](const WindowMessage&) { return ++rectChanges, 0; });
        onMessage(WM_ITEM_CHANGED, [this](const WindowMessage&) { return ++itemChanges, 0; });
    }
    int rectChanges = 0;
    int itemChanges = 0;
};

} // namespace reelpanetest
