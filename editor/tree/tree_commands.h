#pragma once

// TreeCommands: what the user does with the nodes of the program tree: delete, copy and paste
// screens, programs and areas, move programs up and down, rename, open and save project files,
// open the project folder. Each command keeps the nodes, their ItemIndex and the document in
// agreement. Refusals are told through the pane's UserPrompts with a language key and change
// nothing. Owned by the tree pane (CProgramTree), which they reach through ProgramTreeAccess.

#include "model/project/item_index.h"

#include <QString>

class ProgramTreeAccess;
class QMenu;
class QTreeWidgetItem;

class TreeCommands
{
public:
    // Context-menu commands.
    static constexpr unsigned kDeleteCommand = 57632;
    static constexpr unsigned kCopyCommand = 57634;
    static constexpr unsigned kPasteCommand = 57637;
    static constexpr unsigned kRenameCommand = 32893;
    static constexpr unsigned kSaveCommand = 32886;
    static constexpr unsigned kOpenFolderCommand = 32888;
    static constexpr unsigned kMoveUpCommand = 32869;
    static constexpr unsigned kMoveDownCommand = 32870;
    static constexpr unsigned kSendFileCommand = 32791;
    // The main frame's commands the pane asks for.
    static constexpr unsigned kFrameSaveAll = 32881;
    static constexpr unsigned kFrameSendProject = 32791;
    // A paste into a screen that holds this many programs is refused.
    static constexpr int kMaxProgramsForPaste = 241;

    explicit TreeCommands(ProgramTreeAccess& view);

    // Asks, then deletes the selected node and its object.
    void OnEditClear();
    // Deletes the selected node with its subtree, lowers the indices of the later siblings and
    // their subtrees, and picks the node to select next. The removed node's index; {-1, -1, -1}
    // without a selection.
    ItemIndex DeleteSelectedNode();
    void OnEditCopy();
    void OnEditPaste();
    bool canPaste() const { return m_canPaste; }
    QTreeWidgetItem* copiedItem() const { return m_copiedItem; }
    // Forgets the copied node (ClearTree).
    void ForgetCopy();
    // Moves the selected program one place up or down among its screen's programs: in the tree
    // and in the order the screen is saved in; the indices stay.
    void OnMoveUp();
    void OnMoveDown();
    // Label editing of the selected node.
    void OnRename();
    // Whether the edited text may become the node's text; tells why not. Screens whose names
    // make the same file name, or no file name, would overwrite each other's files. A renamed
    // screen that has a file moves it to its new name at once; a failed move refuses the name.
    bool AcceptRename(QTreeWidgetItem* item, const QString& text);

    // Writes the node texts into the objects' "name" and each screen's "filepath".
    void SyncNamesAndPaths();
    // Saves every screen and the open-file list; tells which files failed. True when all went.
    bool SaveAll();
    // Writes the selected screen to a file the user chooses; the screen keeps its own file.
    void SaveProjectAs();
    // Opens a project file the user chooses; the dialog starts where the last one ended.
    void OpenProject();
    // Shows the project folder in the desktop's file manager.
    void OnOpenFolder();

    // The context menu's entries with their texts and states.
    void FillContextMenu(QMenu& menu);

private:
    bool canPasteInto(const ItemIndex& copied, const ItemIndex& target);
    // Copies `source` with its subtree as the last child of `target` (a root for null).
    QTreeWidgetItem* copySubtree(QTreeWidgetItem* source, QTreeWidgetItem* target);
    void pasteObject(const ItemIndex& copied, const ItemIndex& pasted);
    void moveProgram(int step);
    QString chosenScreenPath(int screen, const QString& name) const;
    // The language key of why the screen may not be named `text`; empty when it may.
    QString screenNameRefusal(QTreeWidgetItem* item, int screen, const QString& text) const;
    // Writes the screen's file under its new name, then removes the old one; tells a failure.
    bool moveScreenFile(int screen, const QString& text);

    ProgramTreeAccess& m_view;
    QTreeWidgetItem* m_copiedItem = nullptr;
    bool m_canPaste = false;
    QString m_lastOpenPath;
};
