#pragma once

// The desktop's message boxes and file dialogs for an item plug-in's page, with the texts of the
// language table the page was bound with (RegionDisplayInfo::pLanguageTable). A plug-in links its
// own hidden copy of the program's libraries, whose language table is never loaded: the
// desktop's prompts would show it the bare keys. Until a page has texts, its boxes are the
// desktop's.

#include "controls/user_prompts.h"

class LanguageTexts;

class PluginPagePrompts : public UserPrompts
{
public:
    // The texts the boxes show; they belong to the program and outlive the page.
    void setTexts(const LanguageTexts* texts) { m_texts = texts; }

    void Tell(QWidget* parent, const QString& key, const QString& detail = {}) override;
    void TellAfter(QWidget* parent, const QString& lead, const QString& key) override;
    bool AskYesNo(QWidget* parent, const QString& key, const QString& detail = {}) override;
    PromptAnswer AskYesNoCancel(QWidget* parent, const QString& key) override;
    QString ChooseFileToOpen(QWidget* parent, const QString& start, const QString& filter) override;
    QString ChooseFileToSave(QWidget* parent, const QString& proposed,
                             const QString& filter) override;

private:
    const LanguageTexts* m_texts = nullptr;
};
