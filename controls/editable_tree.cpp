#include "controls/editable_tree.h"

#include <QKeyEvent>

CEditableTree::CEditableTree(QWidget* parent)
    : QTreeWidget(parent)
{
    // Labels are edited from the keyboard only (F2), never by a click on a selected item.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CEditableTree::EditLabel(QTreeWidgetItem* item)
{
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item);
}

void CEditableTree::EndLabelEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CEditableTree::keyPressEvent(QKeyEvent* event)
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
