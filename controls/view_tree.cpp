#include "controls/view_tree.h"

#include <QKeyEvent>

CViewTree::CViewTree(QWidget* parent)
    : QTreeWidget(parent)
{
    // Labels are edited from the keyboard only (F2), never by a click on a selected item.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CViewTree::EditLabel(QTreeWidgetItem* item)
{
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item);
}

void CViewTree::EndLabelEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CViewTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QTreeWidgetItem* selected = currentItem();
    if (event->key() == Qt::Key_F2 && selected) {
        EditLabel(selected);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
