#pragma once

// What the document needs of the program tree to keep its expanded and selected items in the
// project files: the program tree pane implements it over its tree control.

#include "model/project/item_index.h"

#include <vector>

struct TreeItemState
{
    ItemIndex item;
    bool expanded = false;
    bool caret = false; // the tree's selected item
};

class TreeStateView
{
public:
    virtual ~TreeStateView() = default;
    // Every item of the tree that stands for a screen, program or area, in the tree's order.
    virtual std::vector<TreeItemState> GetItemStates() const = 0;
    virtual void ExpandItem(const ItemIndex& item) = 0;
    // Sets the item's image and selected image: 0 screen, 2 cross-shaped screen, 1 program,
    // 3 single-area program.
    virtual void SetItemImage(const ItemIndex& item, int image) = 0;
    // Makes the item the tree's selected item; {-1, -1, -1} names the tree's root item.
    virtual void SelectItem(const ItemIndex& item) = 0;
};
