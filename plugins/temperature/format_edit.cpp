#include "plugins/temperature/format_edit.h"

#include <QKeyEvent>

#include <algorithm>

FormatEdit::FormatEdit(QWidget* parent)
    : QLineEdit(parent)
{}

bool FormatEdit::TakesCharacter(QChar typed, int selectionStart)
{
    if (typed >= u'0' && typed <= u'9')
        return true;
    return typed == u'-' && selectionStart == 0;
}

void FormatEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                                           [](QChar c) { return c.isPrint(); });
    if (printable) {
        int start = hasSelectedText() ? selectionStart() : cursorPosition();
        for (QChar c : typed) {
            if (!TakesCharacter(c, start++)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}
