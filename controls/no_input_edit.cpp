#include "controls/no_input_edit.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CNoInputEdit::CNoInputEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
}

void CNoInputEdit::keepTextThrough(const std::function<void()>& handle)
{
    const QString before = text();
    handle();
    if (text() != before) {
        setText(before);
        end(false);
    }
}

void CNoInputEdit::keyPressEvent(QKeyEvent* event)
{
    keepTextThrough([&] { QLineEdit::keyPressEvent(event); });
}

void CNoInputEdit::inputMethodEvent(QInputMethodEvent* event)
{
    keepTextThrough([&] { QLineEdit::inputMethodEvent(event); });
}

// A middle click pastes the selection on systems that have one.
void CNoInputEdit::mouseReleaseEvent(QMouseEvent* event)
{
    keepTextThrough([&] { QLineEdit::mouseReleaseEvent(event); });
}

void CNoInputEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
