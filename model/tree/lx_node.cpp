#include "model/tree/lx_node.h"

#include <algorithm>
#include <atomic>

namespace {

int nextOrder()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

} // namespace

LXNode::LXNode(int type, int level)
    : LXData(type, level)
    , order(nextOrder())
{}

LXNode::LXNode(const LXNode& other)
    : LXData(other.type, other.level)
    , order(nextOrder())
{
    copyAttributesFrom(other);
}

LXNode::~LXNode()
{
    if (m_parent)
        m_parent->RemoveChild(this);
    for (LXNode* child : m_children)
        child->m_parent = nullptr;
}

void LXNode::AddChild(LXNode* child)
{
    if (!child || child == this)
        return;
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    m_children.push_back(child);
    child->m_parent = this;
}

void LXNode::takeChildrenOf(LXNode& other)
{
    for (LXNode* child : other.m_children)
        child->m_parent = this;
    m_children.insert(m_children.end(), other.m_children.begin(), other.m_children.end());
    other.m_children.clear();
}

void LXNode::renewOrder()
{
    order = nextOrder();
}

bool LXNode::RemoveChild(LXNode* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    child->m_parent = nullptr;
    return true;
}

void DeleteNodeTree(LXNode* root)
{
    if (!root)
        return;
    if (root->parent())
        root->parent()->RemoveChild(root);
    // Without recursion: a tree read from a file can be as deep as the parser allows.
    std::vector<LXNode*> pending{root};
    while (!pending.empty()) {
        LXNode* node = pending.back();
        pending.pop_back();
        for (LXNode* child : node->m_children) {
            child->m_parent = nullptr;
            pending.push_back(child);
        }
        node->m_children.clear();
        delete node;
    }
}
