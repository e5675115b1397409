#include "controls/no_input_edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

CNoInputEdit::CNoInputEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
}

void CNoInputEdit::keyPressEvent(QKeyEvent* event)
{
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    if (text() != before) {
        setText(before);
        end(false);
    }
}

void CNoInputEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
