#include "model/project/project_document.h"

#include "model/area/area_placement.h"
#include "model/project/controller_models.h"
#include "model/project/project_prefetch.h"
#include "model/project/tree_state_view.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_store.h"
#include "platform/app_folders.h"
#include "platform/file_identity.h"
#include "plugin-api/item/area_kind.h"
#include "xml/xml_doc.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHolderLevel = 0;
constexpr int kScreenLevel = 1;
constexpr int kScreenType = 0;
const QString kNameKey = u"name"_s;

bool hasProjectExtension(const QString& path)
{
    return path.endsWith(kProjectFileExtension, Qt::CaseInsensitive);
}

// "P.lx3" with n 0 gives "P(0).lx3": the suffix goes before the extension, so that the file
// opens again.
QString withNumberSuffix(const QString& path, int n)
{
    const QString suffix = u'(' + QString::number(n) + u')';
    if (!hasProjectExtension(path))
        return path + suffix;
    return path.left(path.size() - kProjectFileExtension.size()) + suffix +
           path.right(kProjectFileExtension.size());
}

void sortProgramNodes(AttributeNode& holder)
{
    if (holder.children().empty())
        return;
    std::vector<AttributeNode*>& programs = holder.children().front()->children();
    std::stable_sort(
        programs.begin(), programs.end(),
        [](const AttributeNode* a, const AttributeNode* b) { return a->order < b->order; });
}

} // namespace

QString OpenFileResult::messageKey() const
{
    switch (status) {
    case Opened:
        return {};
    case Missing:
        return languageKey(u"ProjectFileMissing");
    case AlreadyOpened:
        return languageKey(u"AlreadyOpened");
    case WrongExtension:
        return languageKey(u"ProjectFileWrongExtension");
    case Unreadable:
        return fileReadFaultKey(readFault);
    case NotAProject:
        return languageKey(u"ProjectFileUnreadable");
    }
    return {};
}

QString OpenFileResult::messageLine() const
{
    const QString key = messageKey();
    return key.isEmpty() ? QString() : SaveReport::failureLine(path, languageText(key));
}

QString OpenFileResult::refusedPagesKey()
{
    return languageKey(u"HypertextPageNotCopied");
}

QString OpenFileResult::refusedPagesText() const
{
    QStringList lines;
    for (const PageFileRefusal& refused : refusedPages)
        lines += refused.page + u": " + languageText(fileReadFaultKey(refused.fault));
    return lines.join(u'\n');
}

QString SaveReport::messageKey()
{
    return languageKey(u"ProjectSaveFailed");
}

QString SaveReport::failureLine(const QString& path, const QString& reason)
{
    return reason.isEmpty() ? path : path + QStringLiteral(": ") + reason;
}

QString AreaLimitMessageKey(AreaLimit result)
{
    switch (result) {
    case kAreaCountAtMaximum:
        return languageKey(u"NumberOfRegionHasReachedItsMaximum");
    case kAreaSensorKindTaken:
        return languageKey(u"PannelFill");
    case kAreaKindNotForCross:
        return languageKey(u"CrossNoSupport");
    default:
        return {};
    }
}

CProjectDocument::CProjectDocument() = default;

CProjectDocument::~CProjectDocument()
{
    ClearScreens();
}

CScreen* CProjectDocument::GetScreen(int screen) const
{
    return screen >= 0 && screen < GetScreenCount() ? m_screens[size_t(screen)].get() : nullptr;
}

CProgram* CProjectDocument::GetProgram(int screen, int program) const
{
    const CScreen* record = GetScreen(screen);
    return record ? record->GetProgram(program) : nullptr;
}

CRegion* CProjectDocument::GetArea(int screen, int program, int area) const
{
    const CProgram* record = GetProgram(screen, program);
    return record ? record->GetArea(area) : nullptr;
}

AttributeNode* CProjectDocument::GetRoot(int screen) const
{
    return screen >= 0 && screen < GetScreenCount() ? m_roots[size_t(screen)].get() : nullptr;
}

CScreen* CProjectDocument::AddScreen()
{
    auto holder = std::make_unique<AttributeNode>(0, kHolderLevel);
    auto* node = new AttributeNode(kScreenType, kScreenLevel);
    holder->AddChild(node);
    auto screen = std::make_unique<CScreen>(node);
    screen->SaveParameters();
    m_roots.push_back(std::move(holder));
    m_screens.push_back(std::move(screen));
    return m_screens.back().get();
}

CScreen* CProjectDocument::NewScreen()
{
    if (!m_currentScreen)
        return nullptr;
    CScreen& source = *m_currentScreen;
    // The copy takes the source's current parameters, also those not saved yet.
    source.SaveParameters();
    auto holder = std::make_unique<AttributeNode>(0, kHolderLevel);
    auto* node = new AttributeNode(*source.node());
    holder->AddChild(node);
    auto screen = std::make_unique<CScreen>(node);
    screen->LoadParameters();
    m_roots.push_back(std::move(holder));
    m_screens.push_back(std::move(screen));
    CScreen* copy = m_screens.back().get();
    copy->InsertProgramCopies(source.programs());
    return copy;
}

CProgram* CProjectDocument::AddProgram(int screen)
{
    CScreen* record = GetScreen(screen);
    return record ? record->AddProgram() : nullptr;
}

CRegion* CProjectDocument::AddArea(int screen, int program, int kind)
{
    CProgram* record = GetProgram(screen, program);
    return record ? record->AddArea(kind) : nullptr;
}

void CProjectDocument::RemoveScreen(int screen)
{
    CScreen* record = GetScreen(screen);
    if (!record)
        return;
    if (record == m_currentScreen)
        m_currentScreen = nullptr;
    record->RemoveAllPrograms();
    m_screens.erase(m_screens.begin() + screen);
    m_roots.erase(m_roots.begin() + screen);
}

void CProjectDocument::ClearScreens()
{
    m_currentScreen = nullptr;
    m_screens.clear();
    m_roots.clear();
}

AreaLimit CProjectDocument::CheckAreaLimit(int screen, int program, int kind) const
{
    const CScreen* screenRecord = GetScreen(screen);
    const CProgram* record = GetProgram(screen, program);
    if (!record)
        return kAreaCountAtMaximum;
    const int areas = record->GetAreaCount();
    if (areas >= GetCardTypeEntry(screenRecord->cardType).maxAreas)
        return kAreaCountAtMaximum;
    if (record->nProgramFlag == 1) {
        if (areas >= 1)
            return kAreaCountAtMaximum;
        return fillsSingleAreaProgram(kind) ? kAreaAllowed : kAreaKindNotForCross;
    }
    if (isSensorAreaKind(kind) &&
        std::any_of(record->areas().begin(), record->areas().end(),
                    [](const auto& area) { return isSensorAreaKind(area->kind()); }))
        return kAreaSensorKindTaken;
    return kAreaAllowed;
}

bool CProjectDocument::GetNewAreaRect(int screen, int program, int kind, AreaRect& rect) const
{
    const CScreen* screenRecord = GetScreen(screen);
    const CProgram* record = GetProgram(screen, program);
    return record && ProposeNewAreaRect(*screenRecord, *record, kind, rect);
}

void CProjectDocument::SwapProgramOrder(int screen, int programA, int programB)
{
    CProgram* a = GetProgram(screen, programA);
    CProgram* b = GetProgram(screen, programB);
    if (a && b)
        std::swap(a->node()->order, b->node()->order);
}

bool CProjectDocument::IsFileOpen(const QString& path) const
{
    const QString file = fileIdentity(path);
    return !file.isEmpty() &&
           std::any_of(m_screens.begin(), m_screens.end(), [&](const auto& screen) {
               return fileIdentity(screen->GetFilePath()) == file;
           });
}

std::set<QString> CProjectDocument::openFileIdentities() const
{
    std::set<QString> files;
    for (const auto& screen : m_screens) {
        if (QString file = fileIdentity(screen->GetFilePath()); !file.isEmpty())
            files.insert(std::move(file));
    }
    return files;
}

OpenFileResult CProjectDocument::OpenProjectFile(const QString& path)
{
    std::set<QString> openFiles = openFileIdentities();
    return openProjectFile(path, openFiles);
}

OpenFileResult CProjectDocument::openProjectFile(const QString& path, std::set<QString>& openFiles)
{
    OpenFileResult result;
    result.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = OpenFileResult::Missing;
        return result;
    }
    // A folder or a device is not a project whatever its name; the reader refuses it as well,
    // but this one is said before the name is looked at.
    if (!info.isFile()) {
        result.status = OpenFileResult::Unreadable;
        result.readFault = FileReadFault::NotRegular;
        return result;
    }
    const QString file = fileIdentity(path);
    if (!file.isEmpty() && openFiles.count(file) > 0) {
        result.status = OpenFileResult::AlreadyOpened;
        return result;
    }
    if (!hasProjectExtension(path)) {
        result.status = OpenFileResult::WrongExtension;
        return result;
    }
    FileReadFault fault = FileReadFault::None;
    std::unique_ptr<AttributeNode> holder(m_prefetch ? m_prefetch->take(path, fault) : nullptr);
    if (!holder) {
        holder = std::make_unique<AttributeNode>(0, kHolderLevel);
        fault = XmlTreeStore::LoadFile(path, holder.get());
    }
    // Only a screen's tree is taken: saving anything else back would overwrite a file that was
    // never a project.
    AttributeNode* node = holder->children().empty() ? nullptr : holder->children().front();
    if (!node || node->level != kScreenLevel || node->type != kScreenType) {
        DeleteNodeTree(node);
        result.status =
            fault == FileReadFault::None ? OpenFileResult::NotAProject : OpenFileResult::Unreadable;
        result.readFault = fault;
        return result;
    }
    auto screen = std::make_unique<CScreen>(node);
    screen->LoadParameters();
    // The path opened from, not the one stored in the file (the file may have been moved), so
    // that the same file is recognised when it is opened again.
    screen->SetFilePath(path);
    result.refusedPages = screen->BuildProgramsFromNode();
    m_roots.push_back(std::move(holder));
    m_screens.push_back(std::move(screen));
    openFiles.insert(file);
    result.status = OpenFileResult::Opened;
    result.index = GetScreenCount() - 1;
    return result;
}

FileWriteResult CProjectDocument::saveScreenTo(int screen, const QString& path)
{
    CScreen* record = GetScreen(screen);
    if (!record || path.isEmpty())
        return {};
    record->SaveParameters();
    AttributeNode& holder = *m_roots[size_t(screen)];
    sortProgramNodes(holder);
    return XmlTreeStore::SaveFile(path, holder);
}

SaveReport CProjectDocument::SaveAllScreens()
{
    MakeFilePathsUnique();
    SaveTreeState();
    SaveReport report;
    for (int i = 0; i < GetScreenCount(); ++i) {
        const QString path = m_screens[size_t(i)]->GetFilePath();
        if (const FileWriteResult written = saveScreenTo(i, path); !written)
            report.failures.push_back({i, path, written.error});
    }
    return report;
}

FileWriteResult CProjectDocument::SaveScreen(int screen, const QString& path)
{
    if (!GetScreen(screen) || path.isEmpty())
        return {};
    SaveTreeState();
    return saveScreenTo(screen, path);
}

ScreenFileMove CProjectDocument::MoveScreenFile(int screen, const QString& name,
                                                const QString& path)
{
    CScreen* record = GetScreen(screen);
    if (!record || path.isEmpty())
        return {};
    const QString previousName = record->GetAttribute(kNameKey);
    const QString previousPath = record->GetFilePath();
    // The file records its own name and path.
    record->SetAttribute(kNameKey, name);
    record->SetFilePath(path);
    ScreenFileMove move{SaveScreen(screen, path)};
    if (!move.written) {
        record->SetAttribute(kNameKey, previousName);
        record->SetFilePath(previousPath);
        return move;
    }
    if (!previousPath.isEmpty() && !isSameFile(previousPath, path) &&
        QFileInfo::exists(previousPath))
        move.previousRemoved = QFile::remove(previousPath);
    return move;
}

void CProjectDocument::MakeFilePathsUnique()
{
    std::set<QString> taken;
    for (const auto& screen : m_screens)
        taken.insert(screen->GetFilePath());
    std::vector<bool> marked(m_screens.size(), false);
    for (size_t i = 0; i < m_screens.size(); ++i) {
        if (marked[i])
            continue;
        marked[i] = true;
        const QString key = m_screens[i]->GetFilePath();
        if (key.isEmpty())
            continue;
        int n = 0;
        for (size_t j = i + 1; j < m_screens.size(); ++j) {
            if (marked[j] || m_screens[j]->GetFilePath() != key)
                continue;
            marked[j] = true;
            // Neither another screen's path nor a file on disk: a file of another project
            // would be overwritten.
            QString unique = withNumberSuffix(key, n++);
            while (taken.count(unique) || QFileInfo::exists(unique))
                unique = withNumberSuffix(key, n++);
            taken.insert(unique);
            m_screens[j]->SetFilePath(unique);
        }
    }
}

bool CProjectDocument::SaveOpenFileList(const QString& path) const
{
    if (path.isEmpty())
        return false;
    CXmlDoc doc;
    if (!doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?") || !doc.AddElement(u"root") ||
        !doc.IntoElement())
        return false;
    for (const auto& screen : m_screens) {
        if (!doc.AddElement(u"openfile", screen->GetFilePath()))
            return false;
    }
    doc.OutOfElement();
    return doc.WriteTextFile(path);
}

QString CProjectDocument::OpenFileListPath()
{
    const QString folder = GetProjectDirectory();
    return folder.isEmpty() ? QString() : folder + u"/config.xml"_s;
}

QStringList CProjectDocument::ReadOpenFileList(const QString& path)
{
    QStringList paths;
    CXmlDoc doc;
    if (path.isEmpty() || !doc.Load(path) || !doc.FindElement() || !doc.IntoElement())
        return paths;
    while (doc.FindElement())
        paths.push_back(doc.GetData());
    return paths;
}

QStringList CProjectDocument::PrefetchOpenFileList()
{
    m_openFileList = ReadOpenFileList(OpenFileListPath());
    QStringList projects = *m_openFileList;
    // Only what would be read: a file of another extension is never opened.
    projects.removeIf([](const QString& path) { return !hasProjectExtension(path); });
    m_prefetch = std::make_unique<ProjectPrefetch>(projects);
    return *m_openFileList;
}

std::vector<OpenFileResult> CProjectDocument::LoadOpenFileList()
{
    const std::optional<QStringList> listed = std::exchange(m_openFileList, std::nullopt);
    const QStringList paths = listed ? *listed : ReadOpenFileList(OpenFileListPath());
    std::vector<OpenFileResult> results;
    // Each file is resolved once, not once for every screen opened before it.
    std::set<QString> openFiles = openFileIdentities();
    for (const QString& path : paths)
        results.push_back(openProjectFile(path, openFiles));
    // What was read and not opened (a file listed twice) goes.
    m_prefetch.reset();
    return results;
}

void CProjectDocument::SaveTreeState()
{
    if (!m_treeView)
        return;
    for (const TreeItemState& state : m_treeView->GetItemStates()) {
        const ItemIndex& item = state.item;
        switch (item.GetLevel()) {
        case 0:
            if (CScreen* screen = GetScreen(item.screen)) {
                screen->expandedInTree = state.expanded;
                screen->selectedInTree = state.caret;
            }
            break;
        case 1:
            if (CProgram* program = GetProgram(item.screen, item.program)) {
                program->bIsExpand = state.expanded;
                program->bIsSelect = state.caret;
            }
            break;
        case 2:
            if (CRegion* area = GetArea(item.screen, item.program, item.area))
                area->SetSelected(state.caret);
            break;
        default:
            break;
        }
    }
}

void CProjectDocument::RestoreTreeState(int screen)
{
    if (!m_treeView)
        return;
    std::optional<ItemIndex> remembered;
    for (const TreeItemState& state : m_treeView->GetItemStates()) {
        const ItemIndex& item = state.item;
        if (screen != -1 && item.screen != screen)
            continue;
        switch (item.GetLevel()) {
        case 0:
            if (const CScreen* screenRecord = GetScreen(item.screen)) {
                if (screenRecord->expandedInTree)
                    m_treeView->ExpandItem(item);
                m_treeView->SetItemImage(item, screenRecord->screenType != 0 ? 2 : 0);
                if (screenRecord->selectedInTree)
                    remembered = item;
            }
            break;
        case 1:
            if (const CProgram* record = GetProgram(item.screen, item.program)) {
                if (record->bIsExpand)
                    m_treeView->ExpandItem(item);
                m_treeView->SetItemImage(item, record->nProgramFlag != 0 ? 3 : 1);
                if (record->bIsSelect)
                    remembered = item;
            }
            break;
        case 2:
            if (const CRegion* record = GetArea(item.screen, item.program, item.area)) {
                if (record->IsSelected())
                    remembered = item;
            }
            break;
        default:
            break;
        }
    }
    m_treeView->SelectItem(remembered.value_or(ItemIndex{}));
}
