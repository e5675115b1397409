#include "controls/output_list.h"

#include <QContextMenuEvent>

int COutputList::AddLine(unsigned textColour, int index, const QString& text)
{
    return InsertLine(textColour, index, text, kLogWhite);
}

void COutputList::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}
