#include "plugins/colour_text/editor/auto_rich_edit_ctrl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

std::vector<EditMenuEntry> EditMenuEntries(const QStringList& captions, const EditState& state)
{
    const auto entry = [&](EditCommand command, bool enabled) {
        return EditMenuEntry{false, command, captions.value(int(command) - int(EditCommand::Undo)),
                             enabled};
    };
    EditMenuEntry separator;
    separator.separator = true;
    return {entry(EditCommand::Undo, state.canUndo),
            separator,
            entry(EditCommand::Cut, state.hasSelection),
            entry(EditCommand::Copy, state.hasSelection),
            entry(EditCommand::Paste, state.canPaste),
            entry(EditCommand::Delete, state.hasSelection),
            separator,
            entry(EditCommand::SelectAll, true)};
}

CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* parent)
    : QTextEdit(parent)
    , m_captions{QStringLiteral("Undo"),  QStringLiteral("Cut"),    QStringLiteral("Copy"),
                 QStringLiteral("Paste"), QStringLiteral("Delete"), QStringLiteral("SleAll")}
{
    connect(this, &QTextEdit::textChanged, this, [this] { dropOverflow(); });
}

void CAutoRichEditCtrl::setMenuCaptions(const QStringList& captions)
{
    if (captions.size() == m_captions.size())
        m_captions = captions;
}

void CAutoRichEditCtrl::setMaxCharacters(int characters)
{
    m_maxCharacters = characters;
}

EditState CAutoRichEditCtrl::editState() const
{
    return {document()->isUndoAvailable(), textCursor().hasSelection(), canPaste()};
}

QMenu* CAutoRichEditCtrl::createEditMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const EditMenuEntry& entry : EditMenuEntries(m_captions, editState())) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(QString::number(int(entry.command)));
        action->setEnabled(entry.enabled);
        const EditCommand command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    return menu;
}

void CAutoRichEditCtrl::runCommand(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo:
        undo();
        break;
    case EditCommand::Cut:
        cut();
        break;
    case EditCommand::Copy:
        copy();
        break;
    case EditCommand::Paste:
        paste();
        break;
    case EditCommand::Delete:
        textCursor().removeSelectedText();
        break;
    case EditCommand::SelectAll:
        selectAll();
        break;
    }
}

void CAutoRichEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const std::unique_ptr<QMenu> menu(createEditMenu(this));
    menu->exec(event->globalPos());
}

void CAutoRichEditCtrl::dropOverflow()
{
    // The document counts the paragraph mark that closes it.
    const int over = document()->characterCount() - 1 - m_maxCharacters;
    if (m_trimming || over <= 0)
        return;
    // What was typed or pasted last stands before the caret.
    m_trimming = true;
    QTextCursor cursor = textCursor();
    int end = cursor.position();
    if (end < over)
        end = document()->characterCount() - 1;
    cursor.setPosition(end - over);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_trimming = false;
}
