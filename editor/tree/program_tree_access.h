#pragma once

// ProgramTreeAccess: what the commands on the nodes (TreeCommands) reach of the program tree
// pane: its control and window, the document, the events and the prompts it was given, the node
// it selects next, and its handling of node changes and of the selection. The pane implements
// it; the commands never see the rest of it.

#include "model/project/item_index.h"

#include <QStringList>

class CEditableTree;
class CProjectDocument;
class EditorEvents;
class QTreeWidgetItem;
class QWidget;
class UserPrompts;

class ProgramTreeAccess
{
public:
    virtual ~ProgramTreeAccess() = default;

    // The pane's window: the parent of the prompts.
    virtual QWidget* paneWindow() = 0;
    virtual CEditableTree* tree() const = 0;
    virtual CProjectDocument& document() const = 0;
    virtual EditorEvents& events() const = 0;
    virtual UserPrompts& prompts() const = 0;

    // The node that was last inserted or that is selected next.
    virtual QTreeWidgetItem* currentItem() const = 0;
    virtual void SetCurrentItem(QTreeWidgetItem* item) = 0;
    // Makes `item` (null: nothing) the tree's current node; a change of the current node runs
    // the selection-change handling.
    virtual void SelectNode(QTreeWidgetItem* item) = 0;
    // The selection remembered from the last change is forgotten, so that the next one is
    // handled in full (the indices changed).
    virtual void ForgetLastSelection() = 0;
    virtual void SetDeleting(bool on) = 0;
    // Sets a node's ItemIndex or text without treating it as the user's edit.
    virtual void SetNodeIndex(QTreeWidgetItem* item, const ItemIndex& index) = 0;
    virtual void SetNodeText(QTreeWidgetItem* item, const QString& text) = 0;

    virtual ItemIndex GetSelectedIndices() const = 0;
    // Every root node's text, in tree order.
    virtual QStringList rootTexts() const = 0;
    // The property pane stores its edits into the selected program or area.
    virtual void CommitPropertyPane() = 0;
    // Opens a project file as a new screen with its nodes and its stored tree state; a file that
    // cannot be opened is told. True when it was opened.
    virtual bool LoadProjectFile(const QString& path) = 0;
};
