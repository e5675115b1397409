#include "controls/read_only_edit.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CReadOnlyEdit::CReadOnlyEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
}

void CReadOnlyEdit::keepTextThrough(const std::function<void()>& handle)
{
    const QString before = text();
    handle();
    if (text() != before) {
        setText(before);
        end(false);
    }
}

void CReadOnlyEdit::keyPressEvent(QKeyEvent* event)
{
    keepTextThrough([&] { QLineEdit::keyPressEvent(event); });
}

void CReadOnlyEdit::inputMethodEvent(QInputMethodEvent* event)
{
    keepTextThrough([&] { QLineEdit::inputMethodEvent(event); });
}

// A middle click pastes the selection on systems that have one.
void CReadOnlyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    keepTextThrough([&] { QLineEdit::mouseReleaseEvent(event); });
}

void CReadOnlyEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
