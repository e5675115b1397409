#pragma once

// CProgramTree: the program tree pane on the left of the main frame. Screens are its root nodes,
// their programs below them, the programs' areas below those. It is the one source of the
// selection: other windows ask it for the ItemIndex of the selected node, and every change of the
// selection reaches them through EditorEvents.
//
// Every node carries its ItemIndex, the positions of its screen, program and area in the
// document's vectors. The tree's order of programs may differ from the vector's after a move;
// the indices always follow the vectors. Whoever adds or removes an object adds or removes its
// node in the same step.
//
// The pane owns the tree control and its toolbar; the document, the events and the prompts
// belong to the main frame. The commands on the nodes (delete, copy, paste, move, rename, open,
// save) are TreeCommands, owned by the pane; they reach it through ProgramTreeAccess. What a node
// carries and the walks over the nodes are in tree_nodes.h.

#include "editor/tree/program_tree_access.h"
#include "editor/tree/program_tree_tool_bar.h"

#include "model/project/item_index.h"
#include "model/project/tree_state_view.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CProjectDocument;
class CScreen;
class CEditableTree;
class EditorEvents;
class QAction;
class QComboBox;
class QTreeWidgetItem;
class TreeCommands;
class UserPrompts;
struct ScreenInfo;

class CProgramTree : public QWidget, public TreeStateView, public ProgramTreeAccess
{
public:
    // The node pictures: 0 screen, 1 program, 2 cross-shaped screen, 3 cross-screen program,
    // kind + 3 for an area of that kind.
    static constexpr int kImageCount = 16;
    static constexpr int kScreenImage = 0;
    static constexpr int kProgramImage = 1;
    static constexpr int kCrossScreenImage = 2;
    static constexpr int kCrossProgramImage = 3;
    static constexpr int kAreaImageOffset = 3;
    // Commands of the pane's toolbar.
    static constexpr unsigned kDeleteCommand = ProgramTreeToolBar::kDeleteCommand;
    static constexpr unsigned kFindControllersCommand = ProgramTreeToolBar::kFindControllersCommand;
    static constexpr unsigned kCheckProgramCommand = ProgramTreeToolBar::kCheckProgramCommand;

    CProgramTree(CProjectDocument& document, EditorEvents& events, UserPrompts& prompts,
                 QWidget* parent = nullptr);
    ~CProgramTree() override;

    CEditableTree* tree() const override { return m_tree; }
    TreeCommands& commands() const { return *m_commands; }
    CProjectDocument& document() const override { return m_document; }
    EditorEvents& events() const override { return m_events; }
    UserPrompts& prompts() const override { return m_prompts; }
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* checkProgramAction() const { return m_toolBar->checkProgramAction(); }

    // --- Nodes ---

    // Each inserts its node as the last child, gives it its ItemIndex, makes it the current node
    // and holds back selection notices until SelectCurrentNode. Nothing (and no index) when
    // there is no place for the node. The caller adds the object to the document.
    // A root node named for a new screen.
    std::optional<ItemIndex> AddScreenNode(bool cross);
    // Under the screen of the selection; ticked, its box shown in check-program mode.
    std::optional<ItemIndex> AddProgramNode(bool flagged);
    // Under `programNode`, or the program of the selection when it is null.
    std::optional<ItemIndex> AddAreaNode(QTreeWidgetItem* programNode, int kind);
    // Selects the current node, with the whole selection-change handling.
    void SelectCurrentNode();
    // A screen with `params` and a first program, for a controller the search found: nodes and
    // objects. `medium` -1 is taken from the controller model; then `bindController` binds the
    // screen to its controller.
    ItemIndex AddScreenFromParameters(const ScreenInfo& params, int medium,
                                      const std::function<void(ScreenInfo&)>& bindController);

    void CommitPropertyPane() override;
    // Deletes every node and every screen of the document; forgets the copied node. The panes
    // are told that nothing is selected.
    void ClearTree();
    // Builds the nodes of every screen of the document.
    void RebuildTree();
    // Builds the nodes of the document's screen `screen` as the last root node.
    void BuildScreenNodes(int screen);
    bool LoadProjectFile(const QString& path) override;

    // --- Look-ups (none changes anything) ---

    ItemIndex GetSelectedIndices() const override;
    CScreen* GetSelectedScreen() const;
    // The same; tells "PleaseSelectAFile" when the document holds no screen at all.
    CScreen* GetSelectedScreenChecked();
    // The selection's program (its own index for a program or an area), or {-1, -1, -1}.
    ItemIndex GetSelectedProgramIndex() const;
    // The selection's area, or {-1, -1, -1}.
    ItemIndex GetSelectedAreaIndex() const;
    QTreeWidgetItem* FindTreeItem(const ItemIndex& index) const;
    QString GetNodeText(const ItemIndex& index) const;
    QString GetScreenNodeText(int screen) const;
    // The screens reached through a relay (medium 2) with a ticked program, in tree order, with
    // their screen index as item data; selects the one whose relay address is `address`, else
    // the first.
    void FillRelayScreenCombo(QComboBox* combo, const QByteArray& address) const;
    QStringList rootTexts() const override;
    // The picture number a node shows.
    static int ImageOf(const QTreeWidgetItem* item);

    // --- Program check boxes ---

    // Check-program mode on or off (command 32916): every program is ticked either way; the
    // setting bCheckTree remembers the mode.
    void OnCheckProgram();
    // Shows or hides every program's box; every box and every program is ticked.
    void SetAllProgramChecks(bool show);
    // The mode and the toggle's picture, programs untouched (once, when the view first shows).
    void SetCheckProgramState(bool show);
    bool checkProgramMode() const { return m_checkProgramMode; }
    // Whether the program node is ticked (its box, shown or not).
    static bool IsTicked(const QTreeWidgetItem* item);
    // The toggle's text again from the language table.
    void LayoutCheckProgramBox();

    // --- ProgramTreeAccess, used by the commands ---

    QWidget* paneWindow() override { return this; }
    QTreeWidgetItem* currentItem() const override { return m_currentItem; }
    void SetCurrentItem(QTreeWidgetItem* item) override { m_currentItem = item; }
    void SelectNode(QTreeWidgetItem* item) override;
    void ForgetLastSelection() override { m_lastSelection = {}; }
    void SetDeleting(bool on) override { m_deleting = on; }
    void SetNodeIndex(QTreeWidgetItem* item, const ItemIndex& index) override;
    void SetNodeText(QTreeWidgetItem* item, const QString& text) override;

    void SetNodeImage(QTreeWidgetItem* item, int image);
    // A new node as the last child of `parent` (a root node for null) with its ItemIndex from
    // its place: the count of its siblings, under its parent's screen and program.
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* parent, const QString& text, int image);
    // Shows or hides a program node's box, ticked as given.
    void SetProgramBox(QTreeWidgetItem* item, bool ticked);

    // TreeStateView
    std::vector<TreeItemState> GetItemStates() const override;
    void ExpandItem(const ItemIndex& item) override;
    void SetItemImage(const ItemIndex& item, int image) override;
    void SelectItem(const ItemIndex& item) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void loadImages();
    void onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onItemChanged(QTreeWidgetItem* item, int column);
    void OnSelectedNodeChanged(QTreeWidgetItem* item, const ItemIndex& index);
    // A node that is in no tree yet, with its text, picture and ItemIndex: a node is filled
    // before it joins the tree, whose model then hears of it once.
    QTreeWidgetItem* newNode(const QString& text, int image, const ItemIndex& index);
    // The document's screen `screen` as a node that is in no tree yet, with a node of every
    // program and area below it; null when there is no such screen.
    QTreeWidgetItem* newScreenNodes(int screen);

    CProjectDocument& m_document;
    EditorEvents& m_events;
    UserPrompts& m_prompts;
    CEditableTree* m_tree = nullptr;
    ProgramTreeToolBar* m_toolBar = nullptr;
    std::array<QIcon, kImageCount> m_images;
    std::unique_ptr<TreeCommands> m_commands;
    QTreeWidgetItem* m_currentItem = nullptr;
    bool m_checkProgramMode = false;
    // While set, the tree's selection notices are ignored.
    bool m_selectingByCode = false;
    bool m_deleting = false;
    // Set while the pane itself changes a node, whose itemChanged notice is then no user edit.
    bool m_changingNodes = false;
    ItemIndex m_lastSelection;
    int m_lastScreenType = 0;
};
