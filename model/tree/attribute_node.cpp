#include "model/tree/attribute_node.h"

#include <algorithm>
#include <atomic>

namespace {

int nextOrder()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

} // namespace

AttributeNode::AttributeNode(int type, int level)
    : StoredObject(type, level)
    , order(nextOrder())
{}

AttributeNode::AttributeNode(const AttributeNode& other)
    : StoredObject(other.type, other.level)
    , order(nextOrder())
{
    copyAttributesFrom(other);
}

AttributeNode::~AttributeNode()
{
    if (m_parent)
        m_parent->RemoveChild(this);
    for (AttributeNode* child : m_children)
        child->m_parent = nullptr;
}

void AttributeNode::AddChild(AttributeNode* child)
{
    if (!child || child == this)
        return;
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    m_children.push_back(child);
    child->m_parent = this;
}

void AttributeNode::takeChildrenOf(AttributeNode& other)
{
    for (AttributeNode* child : other.m_children)
        child->m_parent = this;
    m_children.insert(m_children.end(), other.m_children.begin(), other.m_children.end());
    other.m_children.clear();
}

void AttributeNode::renewOrder()
{
    order = nextOrder();
}

bool AttributeNode::RemoveChild(AttributeNode* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    child->m_parent = nullptr;
    return true;
}

void DeleteNodeTree(AttributeNode* root)
{
    if (!root)
        return;
    if (root->parent())
        root->parent()->RemoveChild(root);
    // Without recursion: a tree read from a file can be as deep as the parser allows.
    std::vector<AttributeNode*> pending{root};
    while (!pending.empty()) {
        AttributeNode* node = pending.back();
        pending.pop_back();
        for (AttributeNode* child : node->m_children) {
            child->m_parent = nullptr;
            pending.push_back(child);
        }
        node->m_children.clear();
        delete node;
    }
}
