#pragma once

// Helpers of the project model tests: reading a saved project file back as a bare attribute
// tree, and placing areas.

#include "model/tree/attribute_node.h"

#include <QString>

class CProgram;
class CRegion;

namespace testsupport {

// The attribute tree of a project file, read without the document.
class LoadedTree
{
public:
    explicit LoadedTree(const QString& path);
    ~LoadedTree();
    LoadedTree(const LoadedTree&) = delete;
    LoadedTree& operator=(const LoadedTree&) = delete;

    // The screen node; null when the file held no tree.
    AttributeNode* root() const;

private:
    AttributeNode m_holder{0, 0};
};

// The whole tree below `node` as text, one node per line, attributes in name order, lists and
// children in order: two trees are equal when their texts are.
QString treeText(const AttributeNode& node);

// A new area of `kind` at (x, y) with size width x height in LED dots.
CRegion* placeArea(CProgram& program, int kind, int x, int y, int width, int height);

} // namespace testsupport
