#pragma once

// What the Flash editor's tests share: captions of their own, and message boxes and a file dialog
// answered at once.

#include "controls/user_prompts.h"
#include "plugin-api/language_texts.h"

#include <QStringList>

namespace flashtest {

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
    bool AskYesNo(QWidget*, const QString& key, const QString&) override
    {
        return told.append(key), true;
    }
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

} // namespace flashtest
