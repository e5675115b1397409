#pragma once

// CAutoRichEditCtrl: the rich edit in which the user writes a multi-colour text. A right click
// opens a menu of the six usual editing commands (undo; cut, copy, paste, delete; select all),
// each enabled only when it can act, with captions the owner may replace in the user's language.
// The control holds at most a given number of characters: what is typed or pasted past it is
// dropped.

#include <QStringList>
#include <QTextEdit>

#include <limits>
#include <vector>

class QMenu;

// The menu's commands, by the numbers the editor's menu gives them.
enum class EditCommand { Undo = 101, Cut, Copy, Paste, Delete, SelectAll };

// One line of the context menu: a command, or a separator.
struct EditMenuEntry
{
    bool separator = false;
    EditCommand command = EditCommand::Undo;
    QString caption;
    bool enabled = false;
};

// What the menu's enabled states depend on.
struct EditState
{
    bool canUndo = false;
    bool hasSelection = false;
    bool canPaste = false;
};

// The menu: Undo, separator, Cut, Copy, Paste, Delete, separator, Select all, with `captions`
// in command order (six of them).
std::vector<EditMenuEntry> EditMenuEntries(const QStringList& captions, const EditState& state);

class CAutoRichEditCtrl : public QTextEdit
{
public:
    explicit CAutoRichEditCtrl(QWidget* parent = nullptr);

    // The six captions in command order; a list of another length changes nothing.
    void setMenuCaptions(const QStringList& captions);
    const QStringList& menuCaptions() const { return m_captions; }
    void setMaxCharacters(int characters);

    // The context menu as a right click shows it (the caller owns it).
    QMenu* createEditMenu(QWidget* parent);
    void runCommand(EditCommand command);
    EditState editState() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void dropOverflow();

    QStringList m_captions;
    int m_maxCharacters = std::numeric_limits<int>::max();
    bool m_trimming = false;
};
