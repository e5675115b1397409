#pragma once

// LXNode: one node of the attribute tree of a project file. The holder of a file (level 0) has
// the screen node as its child, the screen its programs, a program its areas.
//
// A node does not own its children: each record (document, screen, program, area) that owns a
// node detaches and deletes it itself. DeleteNodeTree() frees a whole tree that nothing else
// owns, such as a tree just loaded and not taken over.

#include "model/tree/lx_data.h"

#include <vector>

class LXNode : public LXData
{
public:
    LXNode(int type, int level);
    // Takes `other`'s level, type and attributes (not its lists, children or parent) and a new
    // creation number, larger than that of every node made before.
    LXNode(const LXNode& other);
    LXNode& operator=(const LXNode&) = delete;
    // Detaches the node from its parent and its children from it; deletes none of them.
    ~LXNode() override;

    // Appends `child` (detached from any previous parent) and makes this node its parent.
    void AddChild(LXNode* child);
    // Detaches `child` without deleting it; false when it is not a child of this node.
    bool RemoveChild(LXNode* child);

    // Moves every child of `other` (another node) to the end of this node's children, in their
    // order.
    void takeChildrenOf(LXNode& other);

    LXNode* parent() const { return m_parent; }
    const std::vector<LXNode*>& children() const { return m_children; }
    // For callers that reorder children (programs are sorted by `order` before a save).
    std::vector<LXNode*>& children() { return m_children; }

    // Creation number: every node constructed takes the next number of one process-wide counter
    // (the first node gets 1). Programs are ordered by it; it is not stored in files.
    int order;
    // Takes the next creation number, as if the node were made now.
    void renewOrder();

private:
    friend void DeleteNodeTree(LXNode* root);

    LXNode* m_parent = nullptr;
    std::vector<LXNode*> m_children;
};

// Detaches `root` from its parent and deletes it and every node below it.
void DeleteNodeTree(LXNode* root);
