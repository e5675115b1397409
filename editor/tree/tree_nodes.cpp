#include "editor/tree/tree_nodes.h"

#include <QTreeWidget>

namespace {

// Where a node keeps its ItemIndex.
constexpr int kScreenRole = Qt::UserRole;
constexpr int kProgramRole = Qt::UserRole + 1;
constexpr int kAreaRole = Qt::UserRole + 2;

} // namespace

ItemIndex GetIndicesOfItem(const QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kScreenRole).isValid())
        return {};
    return {item->data(0, kScreenRole).toInt(), item->data(0, kProgramRole).toInt(),
            item->data(0, kAreaRole).toInt()};
}

void StoreIndexInNode(QTreeWidgetItem* item, const ItemIndex& index)
{
    item->setData(0, kScreenRole, index.screen);
    item->setData(0, kProgramRole, index.program);
    item->setData(0, kAreaRole, index.area);
}

int GetItemLevel(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* above = item ? item->parent() : nullptr; above;
         above = above->parent())
        ++level;
    return level;
}

QTreeWidgetItem* GetAncestorItem(int level, QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    int depth = GetItemLevel(item);
    if (depth < level)
        return nullptr;
    for (; depth > level; --depth)
        item = item->parent();
    return item;
}

void ForEachInSubtree(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit)
{
    visit(item);
    for (int i = 0; i < item->childCount(); ++i)
        ForEachInSubtree(item->child(i), visit);
}

void ForEachNode(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& visit)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        ForEachInSubtree(tree.topLevelItem(i), visit);
}

QTreeWidgetItem* NodeAtPosition(const QTreeWidget& tree, QTreeWidgetItem* parent, int level,
                                int position)
{
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    const auto childAt = [&](int i) { return parent ? parent->child(i) : tree.topLevelItem(i); };
    const auto isAtPosition = [&](const QTreeWidgetItem* child) {
        const ItemIndex index = GetIndicesOfItem(child);
        return (level == 0 ? index.screen : level == 1 ? index.program : index.area) == position;
    };
    // Only a moved program stands elsewhere than at its own position: that one is tried first.
    if (position >= 0 && position < count && isAtPosition(childAt(position)))
        return childAt(position);
    for (int i = 0; i < count; ++i) {
        if (isAtPosition(childAt(i)))
            return childAt(i);
    }
    return nullptr;
}
