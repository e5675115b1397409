#include "editor/tree/tree_commands.h"

#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "controls/windows/desktop_opener.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree_access.h"
#include "editor/tree/tree_names.h"
#include "editor/tree/tree_nodes.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "platform/app_folders.h"
#include "platform/file_identity.h"

#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString kProjectFilter = QStringLiteral("( *.lx3 ) (*.lx3)");
const QString kNameAttribute = QStringLiteral("name");
// The longest text a copied node takes over.
constexpr int kMaxNodeText = 1024;

QTreeWidgetItem* siblingAt(QTreeWidgetItem* item, int offset)
{
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = item->treeWidget();
    const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int other = row + offset;
    if (other < 0 || other >= count)
        return nullptr;
    return parent ? parent->child(other) : tree->topLevelItem(other);
}

bool isSelfOrAncestor(const QTreeWidgetItem* candidate, const QTreeWidgetItem* item)
{
    for (; item; item = item->parent()) {
        if (item == candidate)
            return true;
    }
    return false;
}

// The index at `level` of a node's ItemIndex.
int& indexAt(ItemIndex& index, int level)
{
    return level == 0 ? index.screen : level == 1 ? index.program : index.area;
}

// True when `path` is the file of an open screen other than `screen`.
bool isAnotherScreensFile(const CProjectDocument& document, int screen, const QString& path)
{
    for (int i = 0; i < document.GetScreenCount(); ++i) {
        if (i != screen && isSameFile(document.GetScreen(i)->GetFilePath(), path))
            return true;
    }
    return false;
}

} // namespace

TreeCommands::TreeCommands(ProgramTreeAccess& view)
    : m_view(view)
{}

// --- Delete ---

void TreeCommands::OnEditClear()
{
    QTreeWidgetItem* selected = m_view.tree()->currentItem();
    if (!selected)
        return;
    m_view.SetDeleting(true);
    const int level = GetItemLevel(selected);
    const QString question = level == 1   ? QStringLiteral("DeleteThisProgram")
                             : level == 0 ? QStringLiteral("DeleteThisFile")
                                          : QStringLiteral("DeleteThisRegion");
    if (!m_view.prompts().AskYesNo(m_view.paneWindow(), question)) {
        m_view.SetDeleting(false);
        return;
    }
    const ItemIndex removed = DeleteSelectedNode();
    if (removed.screen == -1) {
        m_view.SetDeleting(false);
        return;
    }
    CProjectDocument& document = m_view.document();
    switch (removed.GetLevel()) {
    case 0:
        document.RemoveScreen(removed.screen);
        break;
    case 1:
        if (CScreen* screen = document.GetScreen(removed.screen))
            screen->DeleteProgram(removed.program);
        break;
    default:
        if (CProgram* program = document.GetProgram(removed.screen, removed.program))
            program->RemoveProgramArea(removed.area);
        break;
    }
    m_view.SetDeleting(false);
    if (QTreeWidgetItem* next = m_view.currentItem())
        m_view.SelectNode(next);
    else
        Q_EMIT m_view.events().selectionChanged({});
    m_view.tree()->setFocus();
}

ItemIndex TreeCommands::DeleteSelectedNode()
{
    QTreeWidgetItem* selected = m_view.tree()->currentItem();
    if (!selected)
        return {};
    if (isSelfOrAncestor(selected, m_copiedItem))
        ForgetCopy();
    const ItemIndex removed = GetIndicesOfItem(selected);
    const int level = GetItemLevel(selected);
    const int removedAt = level == 0 ? removed.screen : level == 1 ? removed.program : removed.area;
    // The later objects move up one place in their vector, and so do the nodes below them.
    for (int offset : {-1, 1}) {
        for (QTreeWidgetItem* sibling = siblingAt(selected, offset); sibling;
             sibling = siblingAt(sibling, offset)) {
            if (GetIndicesOfItem(sibling).GetLevel() < 0)
                continue;
            ItemIndex siblingIndex = GetIndicesOfItem(sibling);
            if (indexAt(siblingIndex, level) <= removedAt)
                continue;
            ForEachInSubtree(sibling, [&](QTreeWidgetItem* node) {
                ItemIndex index = GetIndicesOfItem(node);
                --indexAt(index, level);
                m_view.SetNodeIndex(node, index);
            });
        }
    }
    QTreeWidgetItem* next = siblingAt(selected, 1);
    if (!next)
        next = siblingAt(selected, -1);
    if (!next)
        next = selected->parent();
    m_view.SetCurrentItem(next);
    // After the re-indexing an index may name another node than before.
    m_view.ForgetLastSelection();
    // No node is current while the node goes, so the one selected next is a change of selection.
    m_view.tree()->setCurrentItem(nullptr);
    delete selected;
    return removed;
}

// --- Copy and paste ---

void TreeCommands::ForgetCopy()
{
    m_copiedItem = nullptr;
    m_canPaste = false;
}

void TreeCommands::OnEditCopy()
{
    QTreeWidgetItem* selected = m_view.tree()->currentItem();
    if (!selected)
        return;
    m_copiedItem = selected;
    m_canPaste = true;
    const ItemIndex copied = GetIndicesOfItem(selected);
    if (copied.GetLevel() < 0)
        return;
    // The copy is taken at paste time from the object as it is then; the edits still in the
    // property pane and the screen's parameters belong in it.
    m_view.CommitPropertyPane();
    if (CScreen* screen = m_view.document().GetScreen(copied.screen))
        screen->SaveParameters();
}

void TreeCommands::OnEditPaste()
{
    if (!m_copiedItem)
        return;
    QTreeWidgetItem* selected = m_view.tree()->currentItem();
    const int copiedLevel = GetItemLevel(m_copiedItem);
    QTreeWidgetItem* target = nullptr;
    if (!selected) {
        // Without a selection only a screen can go anywhere: to the root.
        if (copiedLevel != 0)
            return;
    } else if (const int selectedLevel = GetItemLevel(selected); copiedLevel == selectedLevel) {
        target = selected->parent();
    } else if (copiedLevel == selectedLevel + 1) {
        target = selected;
    } else {
        m_copiedItem = nullptr;
        return;
    }
    const ItemIndex copied = GetIndicesOfItem(m_copiedItem);
    if (!canPasteInto(copied, GetIndicesOfItem(target)))
        return;
    QTreeWidgetItem* pasted = copySubtree(m_copiedItem, target);
    pasteObject(copied, GetIndicesOfItem(pasted));
    m_view.SelectNode(pasted);
}

bool TreeCommands::canPasteInto(const ItemIndex& copied, const ItemIndex& target)
{
    CProjectDocument& document = m_view.document();
    switch (copied.GetLevel()) {
    case 1: {
        const CScreen* screen = document.GetScreen(target.screen);
        if (screen && screen->GetProgramCount() >= kMaxProgramsForPaste) {
            m_view.prompts().Tell(m_view.paneWindow(),
                                  QStringLiteral("NumberOfProgramHasReachedItsMaximum"));
            return false;
        }
        return true;
    }
    case 2: {
        const CRegion* area = document.GetArea(copied.screen, copied.program, copied.area);
        if (!area || !document.GetProgram(target.screen, target.program))
            return true;
        const AreaLimit limit =
            document.CheckAreaLimit(target.screen, target.program, area->kind());
        if (limit != kAreaAllowed) {
            m_view.prompts().Tell(m_view.paneWindow(), AreaLimitMessageKey(limit));
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

QTreeWidgetItem* TreeCommands::copySubtree(QTreeWidgetItem* source, QTreeWidgetItem* target)
{
    const QString text = target ? source->text(0).left(kMaxNodeText)
                                : MakeCopyName(source->text(0), m_view.rootTexts());
    QTreeWidgetItem* copy = source->clone();
    const int position = target ? target->childCount() : m_view.tree()->topLevelItemCount();
    if (target)
        target->addChild(copy);
    else
        m_view.tree()->addTopLevelItem(copy);
    m_view.SetNodeText(copy, text);
    // The copy's objects are appended to the target, in the source's vector order: the nodes
    // below the copy keep their deeper indices and take the copy's upper ones.
    const ItemIndex above = GetIndicesOfItem(target);
    const int level = GetItemLevel(copy);
    ItemIndex top = level == 0   ? ItemIndex{position, -1, -1}
                    : level == 1 ? ItemIndex{above.screen, position, -1}
                                 : ItemIndex{above.screen, above.program, position};
    ForEachInSubtree(copy, [&](QTreeWidgetItem* node) {
        ItemIndex index = GetIndicesOfItem(node);
        for (int upper = 0; upper <= level; ++upper)
            indexAt(index, upper) = indexAt(top, upper);
        m_view.SetNodeIndex(node, index);
    });
    if (target)
        target->setExpanded(true);
    m_view.SetCurrentItem(copy);
    return copy;
}

void TreeCommands::pasteObject(const ItemIndex& copied, const ItemIndex& pasted)
{
    CProjectDocument& document = m_view.document();
    switch (pasted.GetLevel()) {
    case 0:
        document.SetCurrentScreen(document.GetScreen(copied.screen));
        // The copy has no file of its own until it is saved under its own name: the source's
        // path it took along is the source's file.
        if (CScreen* copy = document.NewScreen())
            copy->SetFilePath({});
        break;
    case 1: {
        CProgram* source = document.GetProgram(copied.screen, copied.program);
        CScreen* screen = document.GetScreen(pasted.screen);
        if (source && screen)
            screen->CopyProgram(*source);
        break;
    }
    default: {
        CRegion* source = document.GetArea(copied.screen, copied.program, copied.area);
        CProgram* program = document.GetProgram(pasted.screen, pasted.program);
        if (source && program)
            program->CopyArea(*source);
        break;
    }
    }
}

// --- Move ---

void TreeCommands::OnMoveUp()
{
    moveProgram(-1);
}

void TreeCommands::OnMoveDown()
{
    moveProgram(1);
}

void TreeCommands::moveProgram(int step)
{
    QTreeWidgetItem* selected = m_view.tree()->currentItem();
    if (!selected || GetItemLevel(selected) != 1)
        return;
    QTreeWidgetItem* other = siblingAt(selected, step);
    if (!other)
        return;
    // The neighbour moves to the selected node's other side: the selection stays where it is.
    QTreeWidgetItem* screenNode = selected->parent();
    const bool expanded = other->isExpanded();
    // Taken out, the neighbour goes in at the selected node's old row: after it when it stood
    // above, before it when it stood below.
    const int row = screenNode->indexOfChild(selected);
    screenNode->takeChild(screenNode->indexOfChild(other));
    screenNode->insertChild(row, other);
    other->setExpanded(expanded);
    const ItemIndex moved = GetIndicesOfItem(selected);
    const ItemIndex neighbour = GetIndicesOfItem(other);
    m_view.document().SwapProgramOrder(moved.screen, moved.program, neighbour.program);
}

// --- Names ---

void TreeCommands::OnRename()
{
    if (QTreeWidgetItem* selected = m_view.tree()->currentItem())
        m_view.tree()->EditLabel(selected);
}

bool TreeCommands::AcceptRename(QTreeWidgetItem* item, const QString& text)
{
    if (GetItemLevel(item) != 0)
        return true;
    const int screen = GetIndicesOfItem(item).screen;
    if (const QString refusal = screenNameRefusal(item, screen, text); !refusal.isEmpty()) {
        m_view.prompts().Tell(m_view.paneWindow(), refusal, text);
        return false;
    }
    return moveScreenFile(screen, text);
}

QString TreeCommands::screenNameRefusal(QTreeWidgetItem* item, int screen,
                                        const QString& text) const
{
    if (!IsUsableScreenName(text))
        return QStringLiteral("ScreenNameUnusable");
    const QString name = SanitizeFileName(text);
    QTreeWidget* tree = m_view.tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = tree->topLevelItem(i);
        if (other != item && SanitizeFileName(other->text(0)) == name)
            return QStringLiteral("ScreenNameTaken");
    }
    // Another project's file of that name would be overwritten.
    const CScreen* record = m_view.document().GetScreen(screen);
    const QString path = ScreenFilePath(GetProjectDirectory(), name);
    const bool ownFile = record && isSameFile(record->GetFilePath(), path);
    if ((!ownFile && QFileInfo::exists(path)) ||
        isAnotherScreensFile(m_view.document(), screen, path))
        return QStringLiteral("ScreenNameTaken");
    return {};
}

bool TreeCommands::moveScreenFile(int screen, const QString& text)
{
    CProjectDocument& document = m_view.document();
    const CScreen* record = document.GetScreen(screen);
    // A screen without a file yet gets one under its new name at the next save.
    if (!record || !QFileInfo::exists(record->GetFilePath()))
        return true;
    const QString previous = record->GetFilePath();
    const QString path = ScreenFilePath(GetProjectDirectory(), text);
    if (isSameFile(previous, path))
        return true;
    // The file under the new name holds what the screen holds now, the pane's edits included.
    m_view.CommitPropertyPane();
    const ScreenFileMove move = document.MoveScreenFile(screen, SanitizeFileName(text), path);
    if (!move.written) {
        m_view.prompts().Tell(m_view.paneWindow(), SaveReport::messageKey(),
                              SaveReport::failureLine(path, move.written.error));
        return false;
    }
    if (!move.previousRemoved)
        m_view.prompts().Tell(m_view.paneWindow(), QStringLiteral("ScreenOldFileKept"), previous);
    // The next start reopens the screen from its new file.
    const QString listPath = CProjectDocument::OpenFileListPath();
    if (!listPath.isEmpty() && !document.SaveOpenFileList(listPath))
        m_view.prompts().Tell(m_view.paneWindow(), SaveReport::messageKey(), listPath);
    return true;
}

QString TreeCommands::chosenScreenPath(int screen, const QString& name) const
{
    const CProjectDocument& document = m_view.document();
    const QString own = document.GetScreen(screen)->GetFilePath();
    const auto taken = [&](const QString& path) {
        return QFileInfo::exists(path) || isAnotherScreensFile(document, screen, path);
    };
    const QString wanted = ScreenFilePath(GetProjectDirectory(), name);
    if (isSameFile(wanted, own) || (IsUsableScreenName(name) && !taken(wanted)))
        return wanted;
    // A file that belongs to another project, or to another screen, is never taken over: the
    // screen keeps its own file, and one without a file yet gets a free name.
    if (!own.isEmpty())
        return own;
    for (int n = 0;; ++n) {
        const QString numbered =
            ScreenFilePath(GetProjectDirectory(), name + u'(' + QString::number(n) + u')');
        if (!taken(numbered))
            return numbered;
    }
}

void TreeCommands::SyncNamesAndPaths()
{
    CProjectDocument& document = m_view.document();
    QTreeWidget* tree = m_view.tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* screenNode = tree->topLevelItem(i);
        const ItemIndex index = GetIndicesOfItem(screenNode);
        CScreen* screen = document.GetScreen(index.screen);
        if (!screen)
            continue;
        const QString name = SanitizeFileName(screenNode->text(0));
        screen->SetAttribute(kNameAttribute, name);
        screen->SetFilePath(chosenScreenPath(index.screen, name));
        for (int p = 0; p < screenNode->childCount(); ++p) {
            QTreeWidgetItem* programNode = screenNode->child(p);
            const ItemIndex programIndex = GetIndicesOfItem(programNode);
            CProgram* program = document.GetProgram(programIndex.screen, programIndex.program);
            if (!program)
                continue;
            program->node()->SetAttribute(kNameAttribute, programNode->text(0));
            for (int a = 0; a < programNode->childCount(); ++a) {
                QTreeWidgetItem* areaNode = programNode->child(a);
                const ItemIndex areaIndex = GetIndicesOfItem(areaNode);
                if (CRegion* area = program->GetArea(areaIndex.area))
                    area->node()->SetAttribute(kNameAttribute, areaNode->text(0));
            }
        }
    }
}

// --- Files ---

bool TreeCommands::SaveAll()
{
    CProjectDocument& document = m_view.document();
    // A label still being edited belongs in the files.
    m_view.tree()->EndLabelEdit();
    CreateProjectFolders();
    m_view.CommitPropertyPane();
    SyncNamesAndPaths();
    const SaveReport report = document.SaveAllScreens();
    const QString listPath = CProjectDocument::OpenFileListPath();
    const bool listSaved = listPath.isEmpty() || document.SaveOpenFileList(listPath);
    if (report.ok() && listSaved)
        return true;
    QStringList paths;
    for (const SaveReport::Failure& failure : report.failures)
        paths.append(SaveReport::failureLine(failure.path, failure.reason));
    if (!listSaved)
        paths.append(listPath);
    m_view.prompts().Tell(m_view.paneWindow(), SaveReport::messageKey(), paths.join(u'\n'));
    return false;
}

void TreeCommands::SaveProjectAs()
{
    m_view.tree()->EndLabelEdit();
    QTreeWidgetItem* screenNode = GetAncestorItem(0, m_view.tree()->currentItem());
    const int screen = GetIndicesOfItem(screenNode).screen;
    CProjectDocument& document = m_view.document();
    if (!document.GetScreen(screen))
        return;
    const QString proposed =
        GetProjectDirectory() + u'/' + screenNode->text(0) + kProjectFileExtension.toString();
    // Open takes only ".lx3" files: a name typed without it gets it.
    const QString path =
        ChooseFileToSaveWithExtension(m_view.prompts(), m_view.paneWindow(), proposed,
                                      kProjectFilter, kProjectFileExtension.toString());
    if (path.isEmpty())
        return;
    m_view.CommitPropertyPane();
    SyncNamesAndPaths();
    // Another open screen's file would be overwritten now and written back at the next save.
    if (isAnotherScreensFile(document, screen, path)) {
        m_view.prompts().Tell(m_view.paneWindow(), QStringLiteral("FileOfAnotherOpenScreen"), path);
        return;
    }
    if (const FileWriteResult written = document.SaveScreen(screen, path); !written)
        m_view.prompts().Tell(m_view.paneWindow(), SaveReport::messageKey(),
                              SaveReport::failureLine(path, written.error));
}

void TreeCommands::OpenProject()
{
    const QString start = m_lastOpenPath.isEmpty() ? GetProjectDirectory() : m_lastOpenPath;
    // A cancelled dialog is remembered as well: the next one starts in the project folder.
    m_lastOpenPath = m_view.prompts().ChooseFileToOpen(m_view.paneWindow(), start, kProjectFilter);
    if (!m_lastOpenPath.isEmpty())
        m_view.LoadProjectFile(m_lastOpenPath);
}

void TreeCommands::OnOpenFolder()
{
    CreateProjectFolders();
    openWithDesktop(QUrl::fromLocalFile(GetProjectDirectory()));
}

// --- Context menu ---

void TreeCommands::FillContextMenu(QMenu& menu)
{
    const auto add = [&menu](unsigned id, const char16_t* key, auto run) {
        QAction* action = menu.addAction(languageText(key), run);
        action->setData(id);
        return action;
    };
    EditorEvents& events = m_view.events();
    add(kCopyCommand, u"Copy", [this] { OnEditCopy(); });
    add(kPasteCommand, u"Paste", [this] { OnEditPaste(); })->setEnabled(m_canPaste);
    add(kDeleteCommand, u"delete", [this] { OnEditClear(); });
    add(kRenameCommand, u"Rename", [this] { OnRename(); });
    menu.addSeparator();
    add(kSaveCommand, u"Save", [&events] { Q_EMIT events.frameCommandRequested(kFrameSaveAll); });
    add(kOpenFolderCommand, u"OpenFolder", [this] { OnOpenFolder(); });
    const bool programSelected = m_view.GetSelectedIndices().GetLevel() == 1;
    add(kMoveUpCommand, u"MoveUp", [this] { OnMoveUp(); })->setEnabled(programSelected);
    add(kMoveDownCommand, u"MoveDown", [this] { OnMoveDown(); })->setEnabled(programSelected);
    add(kSendFileCommand, u"SendFile", [&events] {
        Q_EMIT events.frameCommandRequested(kFrameSendProject);
    })->setEnabled(events.frameCommandEnabled(kFrameSendProject));
}
