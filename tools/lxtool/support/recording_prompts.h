#pragma once

// The message boxes of a command-line run: nobody is there to answer them, so every question is
// answered No (Cancel where it offers one) and no file is chosen. The key of the last message is
// kept for a command that reports it; a command that shows its messages overrides the two.

#include "controls/user_prompts.h"

class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString&) override { lastKey = key; }
    void TellAfter(QWidget*, const QString&, const QString& key) override { lastKey = key; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Cancel; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }

    QString lastKey;
};
