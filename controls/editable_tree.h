#pragma once

// The tree of the file view: F2 edits the label of the selected item (Enter ends the edit and
// keeps the new text, Escape drops it), and the space bar does nothing, so it never toggles an
// item's check box. Other keys work as in any tree.

#include <QTreeWidget>

class CEditableTree : public QTreeWidget
{
public:
    explicit CEditableTree(QWidget* parent = nullptr);

    // Starts editing the item's label, as F2 does.
    void EditLabel(QTreeWidgetItem* item);
    // A label being edited takes the text typed so far, as Enter would end the edit.
    void EndLabelEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
