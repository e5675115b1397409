#include "editor/tree/program_tree.h"

#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree_tool_bar.h"
#include "editor/tree/tree_commands.h"
#include "editor/tree/tree_names.h"
#include "editor/tree/tree_nodes.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/settings/system_settings.h"
#include "model/tree/attribute_node.h"
#include "platform/app_folders.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// What a node carries besides its text and its ItemIndex (tree_nodes.h keeps that in the roles
// from Qt::UserRole to Qt::UserRole + 2).
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kTickRole = Qt::UserRole + 4;
// The text the node had before the user's edit, to go back to when the edit is refused.
constexpr int kAcceptedTextRole = Qt::UserRole + 5;

constexpr int kNodeImageSize = 20;

// The picture of each node image, by its resource number.
constexpr std::array<int, CProgramTree::kImageCount> kImageResources = {
    711, 754, 885, 886, 757, 750, 741, 751, 738, 752, 749, 814, 839, 852, 864, 879};

const QString kNameKey = QStringLiteral("name");

QStringList childTexts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts.append(parent->child(i)->text(0));
    return texts;
}

} // namespace

CProgramTree::CProgramTree(CProjectDocument& document, EditorEvents& events, UserPrompts& prompts,
                           QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_events(events)
    , m_prompts(prompts)
    , m_tree(new CEditableTree(this))
    , m_commands(std::make_unique<TreeCommands>(*this))
{
    setObjectName(QStringLiteral("FileView"));
    loadImages();
    m_toolBar = new ProgramTreeToolBar(
        m_events, [this] { m_commands->OnEditClear(); }, [this] { OnCheckProgram(); }, this);
    m_toolBar->ShowCheckProgramMode(m_checkProgramMode);

    m_tree->setObjectName(QStringLiteral("FileViewTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(kNodeImageSize, kNodeImageSize));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(m_tree);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tree, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                onCurrentItemChanged(current, previous);
            });
    // The current node is the selection and is always shown selected: a click on empty space or
    // a Ctrl+click would otherwise leave the commands acting on a node that shows no mark.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* current = m_tree->currentItem(); current && !current->isSelected())
            current->setSelected(true);
    });
    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { onItemChanged(item, column); });
    // Delete anywhere in the pane deletes the selected node; the label editor keeps the key for
    // its text.
    auto* deleteKey =
        new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { m_commands->OnEditClear(); });
    LayoutCheckProgramBox();
    // The document keeps the tree's expanded and selected nodes in the project files.
    m_document.SetTreeStateView(this);
}

CProgramTree::~CProgramTree()
{
    m_document.SetTreeStateView(nullptr);
    // The tree's own teardown must not reach the handlers.
    m_tree->disconnect(this);
}

void CProgramTree::loadImages()
{
    for (int i = 0; i < kImageCount; ++i)
        m_images[size_t(i)] = QIcon(treePicturePath(QString::number(kImageResources[size_t(i)])));
}

void CProgramTree::LayoutCheckProgramBox()
{
    m_toolBar->LayoutTexts();
}

// --- Nodes ---

void CProgramTree::SetNodeIndex(QTreeWidgetItem* item, const ItemIndex& index)
{
    const QScopedValueRollback quiet(m_changingNodes, true);
    StoreIndexInNode(item, index);
}

void CProgramTree::SetNodeImage(QTreeWidgetItem* item, int image)
{
    // The same picture again would only make the tree lay the node out anew.
    if (const QVariant shown = item->data(0, kImageRole); shown.isValid() && shown.toInt() == image)
        return;
    const QScopedValueRollback quiet(m_changingNodes, true);
    item->setData(0, kImageRole, image);
    item->setIcon(0, image >= 0 && image < kImageCount ? m_images[size_t(image)] : QIcon());
}

void CProgramTree::SetNodeText(QTreeWidgetItem* item, const QString& text)
{
    const QScopedValueRollback quiet(m_changingNodes, true);
    item->setText(0, text);
    item->setData(0, kAcceptedTextRole, text);
}

QTreeWidgetItem* CProgramTree::newNode(const QString& text, int image, const ItemIndex& index)
{
    auto* item = new QTreeWidgetItem;
    SetNodeText(item, text);
    SetNodeImage(item, image);
    SetNodeIndex(item, index);
    return item;
}

QTreeWidgetItem* CProgramTree::InsertNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    const int position = parent ? parent->childCount() : m_tree->topLevelItemCount();
    const ItemIndex above = GetIndicesOfItem(parent);
    ItemIndex index;
    switch (parent ? GetItemLevel(parent) + 1 : 0) {
    case 0:
        index = {position, -1, -1};
        break;
    case 1:
        index = {above.screen, position, -1};
        break;
    default:
        index = {above.screen, above.program, position};
        break;
    }
    QTreeWidgetItem* item = newNode(text, image, index);
    const QScopedValueRollback quiet(m_changingNodes, true);
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    return item;
}

void CProgramTree::SetProgramBox(QTreeWidgetItem* item, bool ticked)
{
    const QScopedValueRollback quiet(m_changingNodes, true);
    item->setData(0, kTickRole, ticked);
    if (m_checkProgramMode) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Without a check state the tree draws no box.
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

std::optional<ItemIndex> CProgramTree::AddScreenNode(bool cross)
{
    const QString name = MakeScreenName(cross, rootTexts(), GetProjectDirectory());
    QTreeWidgetItem* item = InsertNode(nullptr, name, cross ? kCrossScreenImage : kScreenImage);
    m_currentItem = item;
    m_selectingByCode = true;
    return GetIndicesOfItem(item);
}

std::optional<ItemIndex> CProgramTree::AddProgramNode(bool flagged)
{
    QTreeWidgetItem* screenNode = GetAncestorItem(0, m_tree->currentItem());
    if (!screenNode)
        return std::nullopt;
    QTreeWidgetItem* item = InsertNode(screenNode, MakeProgramName(childTexts(screenNode)),
                                       flagged ? kCrossProgramImage : kProgramImage);
    screenNode->setExpanded(true);
    SetProgramBox(item, true);
    m_currentItem = item;
    m_selectingByCode = true;
    return GetIndicesOfItem(item);
}

std::optional<ItemIndex> CProgramTree::AddAreaNode(QTreeWidgetItem* programNode, int kind)
{
    if (!programNode)
        programNode = GetAncestorItem(1, m_tree->currentItem());
    if (!programNode || GetItemLevel(programNode) != 1)
        return std::nullopt;
    QTreeWidgetItem* item = InsertNode(programNode, MakeAreaName(kind, childTexts(programNode)),
                                       kind + kAreaImageOffset);
    programNode->setExpanded(true);
    m_currentItem = item;
    m_selectingByCode = true;
    return GetIndicesOfItem(item);
}

void CProgramTree::SelectCurrentNode()
{
    m_selectingByCode = false;
    SelectNode(m_currentItem);
}

void CProgramTree::SelectNode(QTreeWidgetItem* item)
{
    m_tree->setCurrentItem(item);
}

ItemIndex
CProgramTree::AddScreenFromParameters(const ScreenInfo& params, int medium,
                                      const std::function<void(ScreenInfo&)>& bindController)
{
    const std::optional<ItemIndex> screenIndex = AddScreenNode(params.screenType != 0);
    CScreen* screen = m_document.AddScreen();
    ScreenInfo record = params;
    if (medium == -1)
        medium = mediumFromMediaFlags(GetCardTypeFlag(record.cardType));
    record.communicationType = medium;
    if (bindController)
        bindController(record);
    static_cast<ScreenInfo&>(*screen) = record;
    screen->SaveParameters();
    SelectCurrentNode();
    // The first program, flagged on a cross-shaped screen.
    const bool cross = record.screenType != 0;
    if (AddProgramNode(cross)) {
        if (CProgram* program = m_document.AddProgram(screenIndex->screen))
            program->nProgramFlag = cross ? 1 : 0;
    }
    m_selectingByCode = false;
    m_tree->setFocus();
    return *screenIndex;
}

void CProgramTree::CommitPropertyPane()
{
    const ItemIndex selection = GetSelectedIndices();
    if (selection.GetLevel() >= 1)
        Q_EMIT m_events.storeEditor(selection);
}

void CProgramTree::ClearTree()
{
    {
        const QScopedValueRollback deleting(m_deleting, true);
        m_tree->clear();
    }
    m_document.ClearScreens();
    m_commands->ForgetCopy();
    m_currentItem = nullptr;
    m_lastSelection = {};
    Q_EMIT m_events.selectionChanged({});
}

void CProgramTree::RebuildTree()
{
    QList<QTreeWidgetItem*> screenNodes;
    for (int screen = 0; screen < m_document.GetScreenCount(); ++screen) {
        if (QTreeWidgetItem* screenNode = newScreenNodes(screen))
            screenNodes.append(screenNode);
    }
    const QScopedValueRollback quiet(m_changingNodes, true);
    m_tree->addTopLevelItems(screenNodes);
}

void CProgramTree::BuildScreenNodes(int screen)
{
    if (QTreeWidgetItem* screenNode = newScreenNodes(screen)) {
        const QScopedValueRollback quiet(m_changingNodes, true);
        m_tree->addTopLevelItem(screenNode);
    }
}

QTreeWidgetItem* CProgramTree::newScreenNodes(int screen)
{
    CScreen* record = m_document.GetScreen(screen);
    if (!record)
        return nullptr;
    QTreeWidgetItem* screenNode =
        newNode(record->GetAttribute(kNameKey), kScreenImage, {screen, -1, -1});
    for (int p = 0; p < record->GetProgramCount(); ++p) {
        CProgram* program = record->GetProgram(p);
        QTreeWidgetItem* programNode =
            newNode(program->node()->GetAttribute(kNameKey), kProgramImage, {screen, p, -1});
        // Without boxes every program goes with its screen.
        if (!m_checkProgramMode)
            program->ProgramCheck = 1;
        SetProgramBox(programNode, program->ProgramCheck != 0);
        for (int a = 0; a < program->GetAreaCount(); ++a) {
            const CRegion* area = program->GetArea(a);
            programNode->addChild(newNode(area->node()->GetAttribute(kNameKey),
                                          area->kind() + kAreaImageOffset, {screen, p, a}));
        }
        screenNode->addChild(programNode);
    }
    return screenNode;
}

bool CProgramTree::LoadProjectFile(const QString& path)
{
    const OpenFileResult opened = m_document.OpenProjectFile(path);
    if (!opened) {
        if (const QString key = opened.messageKey(); !key.isEmpty())
            m_prompts.Tell(this, key, path);
        return false;
    }
    if (!opened.refusedPages.empty())
        m_prompts.Tell(this, OpenFileResult::refusedPagesKey(), opened.refusedPagesText());
    BuildScreenNodes(opened.index);
    m_document.RestoreTreeState(opened.index);
    return true;
}

// --- Look-ups ---

ItemIndex CProgramTree::GetSelectedIndices() const
{
    return GetIndicesOfItem(m_tree->currentItem());
}

CScreen* CProgramTree::GetSelectedScreen() const
{
    const ItemIndex selection = GetSelectedIndices();
    return selection.screen >= 0 ? m_document.GetScreen(selection.screen) : nullptr;
}

CScreen* CProgramTree::GetSelectedScreenChecked()
{
    if (m_document.GetScreenCount() == 0) {
        m_prompts.Tell(this, QStringLiteral("PleaseSelectAFile"));
        return nullptr;
    }
    return GetSelectedScreen();
}

ItemIndex CProgramTree::GetSelectedProgramIndex() const
{
    return GetIndicesOfItem(GetAncestorItem(1, m_tree->currentItem()));
}

ItemIndex CProgramTree::GetSelectedAreaIndex() const
{
    return GetIndicesOfItem(GetAncestorItem(2, m_tree->currentItem()));
}

QTreeWidgetItem* CProgramTree::FindTreeItem(const ItemIndex& index) const
{
    // A node lies below the node of its screen and program: one level at a time, not every node.
    const int level = index.GetLevel();
    QTreeWidgetItem* found =
        level < 0 ? nullptr : NodeAtPosition(*m_tree, nullptr, 0, index.screen);
    if (found && level >= 1)
        found = NodeAtPosition(*m_tree, found, 1, index.program);
    if (found && level >= 2)
        found = NodeAtPosition(*m_tree, found, 2, index.area);
    return found && GetIndicesOfItem(found) == index ? found : nullptr;
}

QString CProgramTree::GetNodeText(const ItemIndex& index) const
{
    const QTreeWidgetItem* item = index.GetLevel() >= 0 ? FindTreeItem(index) : nullptr;
    return item ? item->text(0) : QString();
}

QString CProgramTree::GetScreenNodeText(int screen) const
{
    return GetNodeText({screen, -1, -1});
}

void CProgramTree::FillRelayScreenCombo(QComboBox* combo, const QByteArray& address) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = m_tree->topLevelItem(i);
        const int screen = GetIndicesOfItem(node).screen;
        const CScreen* record = m_document.GetScreen(screen);
        if (!record || record->communicationType != kMediumRelay ||
            record->CountSelectedPrograms() == 0)
            continue;
        combo->addItem(node->text(0), screen);
        if (record->controllerAddress == address)
            combo->setCurrentIndex(combo->count() - 1);
    }
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
}

QStringList CProgramTree::rootTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        texts.append(m_tree->topLevelItem(i)->text(0));
    return texts;
}

int CProgramTree::ImageOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : -1;
}

bool CProgramTree::IsTicked(const QTreeWidgetItem* item)
{
    return item && item->data(0, kTickRole).toBool();
}

// --- Program check boxes ---

void CProgramTree::OnCheckProgram()
{
    m_checkProgramMode = !m_checkProgramMode;
    SetAllProgramChecks(m_checkProgramMode);
    theSystemSettings().checkProgramMode = m_checkProgramMode;
    m_toolBar->ShowCheckProgramMode(m_checkProgramMode);
}

void CProgramTree::SetAllProgramChecks(bool show)
{
    m_checkProgramMode = show;
    ForEachNode(*m_tree, [this](QTreeWidgetItem* item) {
        const ItemIndex index = GetIndicesOfItem(item);
        if (index.GetLevel() != 1)
            return;
        SetProgramBox(item, true);
        if (CProgram* program = m_document.GetProgram(index.screen, index.program))
            program->ProgramCheck = 1;
    });
    m_tree->viewport()->update();
}

void CProgramTree::SetCheckProgramState(bool show)
{
    m_checkProgramMode = show;
    m_toolBar->ShowCheckProgramMode(m_checkProgramMode);
    // The boxes follow the mode; each keeps its tick.
    ForEachNode(*m_tree, [this](QTreeWidgetItem* item) {
        if (GetIndicesOfItem(item).GetLevel() == 1)
            SetProgramBox(item, IsTicked(item));
    });
}

// --- Tree notices ---

void CProgramTree::onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_selectingByCode || m_deleting)
        return;
    // The edits of the object left behind are kept before another one is shown.
    if (const ItemIndex left = GetIndicesOfItem(previous); left.GetLevel() >= 1)
        Q_EMIT m_events.storeEditor(left);
    const ItemIndex index = GetIndicesOfItem(current);
    if (index.GetLevel() < 0)
        return;
    Q_EMIT m_events.selectionChanged(index);
    OnSelectedNodeChanged(current, index);
}

void CProgramTree::OnSelectedNodeChanged(QTreeWidgetItem* item, const ItemIndex& index)
{
    if (index.GetLevel() == 1 && IsTicked(item))
        Q_EMIT m_events.sendableProgramSelected();
    if (index == m_lastSelection)
        return;
    m_lastSelection = index;
    const CScreen* screen = m_document.GetScreen(index.screen);
    if (screen && screen->screenType != m_lastScreenType) {
        m_lastScreenType = screen->screenType;
        Q_EMIT m_events.screenTypeChanged(m_lastScreenType);
    }
}

void CProgramTree::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_changingNodes || column != 0)
        return;
    const ItemIndex index = GetIndicesOfItem(item);
    // A click on a program's box: the program goes with the box.
    if (index.GetLevel() == 1 && m_checkProgramMode) {
        const bool ticked = item->checkState(0) == Qt::Checked;
        if (ticked != IsTicked(item)) {
            const QScopedValueRollback quiet(m_changingNodes, true);
            item->setData(0, kTickRole, ticked);
            if (CProgram* program = m_document.GetProgram(index.screen, index.program))
                program->ProgramCheck = ticked ? 1 : 0;
        }
    }
    // The end of a label edit.
    const QString accepted = item->data(0, kAcceptedTextRole).toString();
    if (item->text(0) == accepted)
        return;
    if (m_commands->AcceptRename(item, item->text(0)))
        SetNodeText(item, item->text(0));
    else
        SetNodeText(item, accepted);
}

// --- Tree state kept in the project files ---

std::vector<TreeItemState> CProgramTree::GetItemStates() const
{
    std::vector<TreeItemState> states;
    const QTreeWidgetItem* caret = m_tree->currentItem();
    ForEachNode(*m_tree, [&](QTreeWidgetItem* item) {
        states.push_back({GetIndicesOfItem(item), item->isExpanded(), item == caret});
    });
    return states;
}

void CProgramTree::ExpandItem(const ItemIndex& item)
{
    if (QTreeWidgetItem* node = FindTreeItem(item))
        node->setExpanded(true);
}

void CProgramTree::SetItemImage(const ItemIndex& item, int image)
{
    if (QTreeWidgetItem* node = FindTreeItem(item))
        SetNodeImage(node, image);
}

void CProgramTree::SelectItem(const ItemIndex& item)
{
    SelectNode(item.GetLevel() < 0 ? m_tree->topLevelItem(0) : FindTreeItem(item));
}

// --- Pane ---

void CProgramTree::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_tree->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    // A right click acts on the node under the mouse; the menu key on the selection.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QPoint inTree = m_tree->viewport()->mapFrom(this, event->pos());
        if (QTreeWidgetItem* item = m_tree->itemAt(inTree))
            SelectNode(item);
    }
    m_tree->setFocus();
    QMenu menu(this);
    m_commands->FillContextMenu(menu);
    menu.exec(event->globalPos());
}

void CProgramTree::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_tree->setFocus();
}
