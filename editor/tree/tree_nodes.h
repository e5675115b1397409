#pragma once

// The nodes of the program tree's control as the tree pane and its commands read them: the
// ItemIndex each node carries, its level and ancestors, and walks over a subtree or the whole
// tree. Free functions over the control's items, so that the commands need no tree pane.

#include "model/project/item_index.h"

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The ItemIndex `item` carries; {-1, -1, -1} for null or a node without one.
ItemIndex GetIndicesOfItem(const QTreeWidgetItem* item);
// Stores `index` in `item` (the tree pane does so without treating it as the user's edit).
void StoreIndexInNode(QTreeWidgetItem* item, const ItemIndex& index);
// 0 for a root node, 1 for its children, and so on; 0 for null.
int GetItemLevel(const QTreeWidgetItem* item);
// The ancestor at `level` (the item itself at its own level); null when the item is shallower.
QTreeWidgetItem* GetAncestorItem(int level, QTreeWidgetItem* item);
// Calls `visit` for `item` and every node below it, parents first.
void ForEachInSubtree(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit);
// Every node of the tree, parents before their children, in the tree's order.
void ForEachNode(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& visit);
// The child of `parent` (a root for null) whose index at `level` is `position`; null for none.
QTreeWidgetItem* NodeAtPosition(const QTreeWidget& tree, QTreeWidgetItem* parent, int level,
                                int position);
