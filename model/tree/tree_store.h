#pragma once

// TreeStore: loads the attribute tree of a project file into a holder node and saves it back.

#include <QString>

class AttributeNode;

class TreeStore
{
public:
    virtual ~TreeStore() = default;
    // Attaches the tree that `path` holds as a new last child of `holder`; nothing is attached
    // when the file is missing, unreadable or holds no tree.
    virtual void Load(const QString& path, AttributeNode* holder) = 0;
    // Writes the first child of `holder` and everything below it to `path`; false when nothing
    // was written (the previous file then stays as it was).
    virtual bool Save(const QString& path, AttributeNode* holder) = 0;
};
