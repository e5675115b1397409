#include "controls/log/log_pane_list.h"

#include <QContextMenuEvent>

int CLogPaneList::AddLine(unsigned textColour, int index, const QString& text)
{
    return InsertLine(textColour, index, text, kLogWhite);
}

void CLogPaneList::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}
