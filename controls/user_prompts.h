#pragma once

// UserPrompts: the message boxes and file dialogs a command shows, behind one seam, so that a
// test can answer them and see which text was shown instead of waiting in a modal loop. Texts
// are given as language keys; a detail (a path, a name) goes on a line of its own below the
// key's text. The desktop implementation shows Qt's message boxes and file dialogs.

#include <QString>

class LanguageTexts;
class QWidget;

// The answer to a question with Yes, No and Cancel.
enum class PromptAnswer { Yes, No, Cancel };

class UserPrompts
{
public:
    virtual ~UserPrompts() = default;
    // A message box with an OK button.
    virtual void Tell(QWidget* parent, const QString& key, const QString& detail = {}) = 0;
    // A message box with an OK button whose text is `lead` (a name) immediately followed by the
    // key's text.
    virtual void TellAfter(QWidget* parent, const QString& lead, const QString& key) = 0;
    // A question with Yes and No buttons and the exclamation icon; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& key, const QString& detail = {}) = 0;
    // A question with Yes, No and Cancel buttons and the exclamation icon; closing the box
    // cancels.
    virtual PromptAnswer AskYesNoCancel(QWidget* parent, const QString& key) = 0;
    // A plain question with Yes and No buttons and no icon: the key's text followed by "?". True
    // for Yes. Prompts that only record what was asked take it as AskYesNo.
    virtual bool AskQuestion(QWidget* parent, const QString& key) { return AskYesNo(parent, key); }
    // The open dialog for an existing file, starting at `start` (a file or a folder). Empty when
    // cancelled.
    virtual QString ChooseFileToOpen(QWidget* parent, const QString& start,
                                     const QString& filter) = 0;
    // The save dialog proposing `proposed`; it asks before overwriting and adds no extension.
    // Empty when cancelled.
    virtual QString ChooseFileToSave(QWidget* parent, const QString& proposed,
                                     const QString& filter) = 0;
    // The save dialog offering several filters (";;" between them), proposing `proposed`; the
    // filter the user chose goes to `chosenFilter`. It asks before overwriting and adds no
    // extension. Empty when cancelled. Prompts that let nobody choose a filter take the first.
    virtual QString ChooseFileAndFilterToSave(QWidget* parent, const QString& proposed,
                                              const QString& filters, QString* chosenFilter);
};

// The save dialog for a file whose name must end in `extension` (".srcd"). A name typed without
// it gets it; since the dialog asked about replacing only the name as typed, replacing an
// existing file of the completed name is asked here ("FileExistsReplace", with the path). Empty
// when cancelled or when the user keeps the existing file.
QString ChooseFileToSaveWithExtension(UserPrompts& prompts, QWidget* parent,
                                      const QString& proposed, const QString& filter,
                                      const QString& extension);
// Its second half, for a name a save dialog gave: `chosen` as it is when it ends in `extension`
// (in any case), else with it, after asking before an existing file of the completed name is
// replaced. Empty when `chosen` is empty or the user keeps the existing file.
QString CompleteChosenFileName(UserPrompts& prompts, QWidget* parent, const QString& chosen,
                               const QString& extension);

// Qt's message boxes and file dialogs, with the texts of a language table: the program's own, or
// the one a plug-in's page was bound with (a plug-in links its own copy of the program's
// libraries, whose table is never loaded, so the program's would show it the bare keys).
class DesktopPrompts : public UserPrompts
{
public:
    // The texts the boxes show; null: the program's language table. They outlive the prompts.
    void setTexts(const LanguageTexts* texts) { m_texts = texts; }

    void Tell(QWidget* parent, const QString& key, const QString& detail = {}) override;
    void TellAfter(QWidget* parent, const QString& lead, const QString& key) override;
    bool AskYesNo(QWidget* parent, const QString& key, const QString& detail = {}) override;
    PromptAnswer AskYesNoCancel(QWidget* parent, const QString& key) override;
    bool AskQuestion(QWidget* parent, const QString& key) override;
    QString ChooseFileToOpen(QWidget* parent, const QString& start, const QString& filter) override;
    QString ChooseFileToSave(QWidget* parent, const QString& proposed,
                             const QString& filter) override;
    QString ChooseFileAndFilterToSave(QWidget* parent, const QString& proposed,
                                      const QString& filters, QString* chosenFilter) override;

private:
    QString text(QStringView key) const;
    // A box with the program's name as caption and `buttons` labelled from the texts; the button
    // the user pressed (Escape or closing: the box's escape button).
    int showBox(QWidget* parent, int icon, const QString& text, int buttons) const;

    const LanguageTexts* m_texts = nullptr;
};

// The program's prompts, with the texts of its language table.
UserPrompts& desktopPrompts();
