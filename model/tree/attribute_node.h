#pragma once

// AttributeNode: one node of the attribute tree of a project file. The holder of a file (level 0)
// has the screen node as its child, the screen its programs, a program its areas.
//
// A node does not own its children: each record (document, screen, program, area) that owns a
// node detaches and deletes it itself. DeleteNodeTree() frees a whole tree that nothing else
// owns, such as a tree just loaded and not taken over.

#include "model/tree/stored_object.h"

#include <vector>

class AttributeNode : public StoredObject
{
public:
    AttributeNode(int type, int level);
    // Takes `other`'s level, type and attributes (not its lists, children or parent) and a new
    // creation number, larger than that of every node made before.
    AttributeNode(const AttributeNode& other);
    AttributeNode& operator=(const AttributeNode&) = delete;
    // Detaches the node from its parent and its children from it; deletes none of them.
    ~AttributeNode() override;

    // Appends `child` (detached from any previous parent) and makes this node its parent.
    void AddChild(AttributeNode* child);
    // Detaches `child` without deleting it; false when it is not a child of this node.
    bool RemoveChild(AttributeNode* child);

    // Moves every child of `other` (another node) to the end of this node's children, in their
    // order.
    void takeChildrenOf(AttributeNode& other);

    AttributeNode* parent() const { return m_parent; }
    const std::vector<AttributeNode*>& children() const { return m_children; }
    // For callers that reorder children (programs are sorted by `order` before a save).
    std::vector<AttributeNode*>& children() { return m_children; }

    // Creation number: every node constructed takes the next number of one process-wide counter
    // (the first node gets 1). Programs are ordered by it; it is not stored in files.
    int order;
    // Takes the next creation number, as if the node were made now.
    void renewOrder();

private:
    friend void DeleteNodeTree(AttributeNode* root);

    AttributeNode* m_parent = nullptr;
    std::vector<AttributeNode*> m_children;
};

// Detaches `root` from its parent and deletes it and every node below it.
void DeleteNodeTree(AttributeNode* root);
