#pragma once

// CSmartFilePicker: the drop-down tree from which the Smart settings page picks a stored settings
// file. Its owner (the window given at creation) fills the tree: top-level items group the files,
// their children carry a file's key as item data. A double-click tells the owner the selected
// item's data with message kFpgaFileChosen and hides the tree.
//
// Created hidden as a Qt::Popup; the owner drops it under a menu button (CMenuButton's
// ShowPopup), and the program's click watch (kControlNotify) rolls it up again, as does the owner
// by posting kControlNotify to it.

#include "platform/threads/window_message.h"

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QTreeWidget;
class QTreeWidgetItem;

// The tree's notice to its owner: wParam = the chosen item's data, lParam 0.
constexpr MessageId kFpgaFileChosen = WM_USER + 101;

class CSmartFilePicker : public QWidget, public MessageWindow
{
public:
    // How long rolling up takes.
    static constexpr int kRollUp_ms = 200;

    explicit CSmartFilePicker(QWidget* owner);

    QTreeWidget* tree() const { return m_tree; }
    QWidget* owner() const { return m_owner; }

    // Adds an item under `parent` (top level when null) showing `text` with `data`.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, int data);
    void DeleteAllItems();
    // Deletes the first child of a top-level item whose data is `data`; top-level items stay.
    void DeleteItemByData(int data);
    // Selects the first item with `data`, each top-level item before its children.
    void SelectItemByData(int data);

    // The double-click: the owner gets the selected item's data; the tree hides.
    void OnChosen();

private:
    QTreeWidget* m_tree = nullptr;
    QPointer<QWidget> m_owner;
    QPointer<QPropertyAnimation> m_rollUp;
};
