#pragma once

// What the shell's window tests share: the English texts of the source tree, prompts that record
// instead of showing a box, and an application object with its main frame, built as start-up
// builds them, without plug-ins unless a test names a plug-in folder. Its controller windows and
// its send routine answer their message boxes through the recording prompts, so that no test
// waits in a modal loop.

#include "controls/user_prompts.h"
#include "shell/app/application.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

class CScreen;

namespace testsupport {

// Loads the English language file of the source tree into the program's language table.
void loadEnglishTexts();

class RecordingPrompts : public UserPrompts
{
public:
    struct Told
    {
        QString key;
        QString detail; // Tell's text below the key's
        QString lead;   // TellAfter's name before the key's text
    };
    std::vector<Told> told;
    std::vector<QString> asked; // the keys of AskYesNo and AskYesNoCancel
    bool answerYes = false;
    PromptAnswer threeWayAnswer = PromptAnswer::Cancel;

    void Tell(QWidget*, const QString& key, const QString& detail) override;
    void TellAfter(QWidget*, const QString& lead, const QString& key) override
    {
        told.push_back({key, {}, lead});
    }
    bool AskYesNo(QWidget*, const QString& key, const QString&) override;
    PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override
    {
        asked.push_back(key);
        return threeWayAnswer;
    }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }
};

class AppWithFrame
{
public:
    explicit AppWithFrame(const QString& pluginFolder = {});
    CLumexaApp& app() { return *m_app; }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    RecordingPrompts& prompts() { return m_prompts; }

private:
    QTemporaryDir m_folder;
    RecordingPrompts m_prompts;
    std::unique_ptr<CLumexaApp> m_app;
};

// Empty per-user data and configuration folders for the life of the object: a start finds no
// projects, open-file list or settings files that an earlier test of the process left.
class FreshUserFolders
{
public:
    FreshUserFolders();

private:
    QTemporaryDir m_home;
    ScopedEnvironment m_data;
    ScopedEnvironment m_config;
};

// A screen of that medium and model with one ticked program, added to the document and the
// program tree, and selected.
CScreen* addSelectedScreen(CLumexaApp& app, int medium, int cardType = 24);

// A custom border pattern of `width` by `height` dots, every dot lit: pixel rows of 3 bytes a dot
// padded to 4 bytes, then the width and the height. A program bordered with it sends
// 3 x height x ceil(width / 8) bytes of planes.
QByteArray customBorderPattern(int width, int height);

// Adds ticked programs to screen `screen` of `document` until it holds `count`, and gives each
// program the largest custom border a program takes (64 by 12 dots, 288 bytes of planes): an
// image several transfer blocks long without any item plug-in.
void borderPrograms(CProjectDocument& document, int screen, int count);

// Waits, longer than an operation's time-out, for the send the frame just began to end, and checks
// what the user sees meanwhile: the progress pane starts from nothing and is never full while a
// transfer runs that the controller has not confirmed.
void watchSendToItsEnd(CMainFrame& frame);

// A controller's read-back of its parameters, `size` bytes: a 64 x 48 full-colour screen,
// cross-shaped when `screenType` is 1 and the reply long enough (225 bytes) to say so.
QByteArray readBackReply(int size, int screenType);

} // namespace testsupport
