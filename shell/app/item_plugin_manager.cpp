#include "shell/app/item_plugin_manager.h"

#include "model/area/region_plugin_host.h"
#include "platform/window_message.h"
#include "plugin-api/border_plugin.h"
#include "plugin-api/item_plugin.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <initializer_list>
#include <utility>

namespace {

struct ItemPluginFile
{
    const char* fileName;
    int type;
};

// The item plug-ins in the order they are loaded. Excel and temperature-humidity areas have
// plug-ins of their own that are not delivered with the program.
constexpr ItemPluginFile kItemPluginFiles[] = {
    {"Scribelet.dll", 1}, {"Timer.dll", 3},    {"Temp.dll", 6},     {"Chromaglyph.dll", 7},
    {"Timing.dll", 5},    {"Dial.dll", 4},     {"Markleaf.dll", 2}, {"LXExcel.dll", 8},
    {"Reelpane.dll", 9},  {"Almanac.dll", 10}, {"TempRH.dll", 11},
};

constexpr const char* kBorderPluginFile = "Rimglow.dll";

using EntryPresence = std::pair<const char*, bool>;

const char* firstMissing(std::initializer_list<EntryPresence> entries)
{
    for (const auto& [name, present] : entries) {
        if (!present)
            return name;
    }
    return nullptr;
}

// The entries the program or the area code calls; a table without one of them would crash the
// caller, so such a plug-in is refused. The reserved entries are never called.
const char* firstMissingEntry(const ItemPluginFunctions& table)
{
    return firstMissing({
        {"CreateEditor", table.CreateEditor != nullptr},
        {"LoadItem", table.LoadItem != nullptr},
        {"DestroyEditor", table.DestroyEditor != nullptr},
        {"StoreItem", table.StoreItem != nullptr},
        {"BuildSendData", table.BuildSendData != nullptr},
        {"FreeBuffer", table.FreeBuffer != nullptr},
        {"AllocBuffer", table.AllocBuffer != nullptr},
        {"BuildFrameData", table.BuildFrameData != nullptr},
        {"StartFrameThread", table.StartFrameThread != nullptr},
        {"RenderPreview", table.RenderPreview != nullptr},
        {"PreTranslateMessage", table.PreTranslateMessage != nullptr},
        {"SetBorderPlugin", table.SetBorderPlugin != nullptr},
    });
}

// The item plug-ins call every entry of the border table.
const char* firstMissingEntry(const BorderPluginFunctions& table)
{
    return firstMissing({
        {"CreateEditor", table.CreateEditor != nullptr},
        {"LoadSettings", table.LoadSettings != nullptr},
        {"StoreSettings", table.StoreSettings != nullptr},
        {"GetPatternInfo", table.GetPatternInfo != nullptr},
        {"CreatePatternBitmap", table.CreatePatternBitmap != nullptr},
        {"BitmapToPlanes", table.BitmapToPlanes != nullptr},
        {"AllocBuffer", table.AllocBuffer != nullptr},
    });
}

// A plug-in's table, or the reason it cannot be used.
template<class Table> Table* usableTable(PluginLibrary& library, QString& problem)
{
    Table* table = library.functions<Table>();
    if (!table) {
        problem = QStringLiteral("GetFunctions returned no table");
        return nullptr;
    }
    if (const char* missing = firstMissingEntry(*table)) {
        problem = QStringLiteral("no %1 entry in its table").arg(QLatin1String(missing));
        return nullptr;
    }
    return table;
}

void postLanguageName(QWidget* editor, const QString& name)
{
    // An owned copy travels with the message, so the characters that wParam points to stay valid
    // until the editor has handled it, even when the language changes in between.
    QString owned(name.constData(), name.size());
    const auto characters = reinterpret_cast<WPARAM>(owned.constData());
    const auto length = LPARAM(owned.size());
    postMessage(editor, kEditorLanguageMessage, characters, length, std::move(owned));
}

} // namespace

CItemPluginManager::CItemPluginManager(const QString& pluginFolder)
    : m_pluginFolder(pluginFolder)
{
    for (const ItemPluginFile& file : kItemPluginFiles)
        loadItemPlugin(QLatin1String(file.fileName), file.type);
    SetRegionPluginHost(this);
}

CItemPluginManager::~CItemPluginManager()
{
    if (RegionPluginHost() == this)
        SetRegionPluginHost(nullptr);
    for (auto& entry : m_entries) {
        if (entry->editorCreated)
            entry->functions->DestroyEditor();
        // A widget must not outlive the library that holds its code.
        delete entry->editor.data();
        entry->module->unload();
    }
    m_entries.clear();
    delete m_borderEditor.data();
    m_borderModule.unload();
}

template<class Table>
Table* CItemPluginManager::loadTable(PluginLibrary& library, const QString& fileName)
{
    QString problem;
    Table* table = nullptr;
    if (library.load(m_pluginFolder, fileName))
        table = usableTable<Table>(library, problem);
    else
        problem = library.errorString();
    if (table)
        return table;
    library.unload();
    const QString line = QStringLiteral("plug-in %1 skipped: %2").arg(fileName, problem);
    m_loadProblems.append(line);
    // Plug-ins that are not delivered are expected to be missing; a file that is there but does
    // not work is a fault of the installation.
    const QString path = QDir(m_pluginFolder).filePath(PluginLibrary::libraryFileName(fileName));
    if (QFileInfo::exists(path))
        qWarning().noquote() << line;
    else
        qInfo().noquote() << line;
    return nullptr;
}

void CItemPluginManager::loadItemPlugin(const QString& fileName, int type)
{
    auto module = std::make_unique<PluginLibrary>();
    ItemPluginFunctions* table = loadTable<ItemPluginFunctions>(*module, fileName);
    if (!table)
        return;
    auto entry = std::make_unique<ItemPluginEntry>();
    entry->module = std::move(module);
    entry->functions = table;
    entry->type = type;
    m_entries.push_back(std::move(entry));
}

void CItemPluginManager::loadBorderPlugin()
{
    if (m_borderTried)
        return;
    m_borderTried = true;
    m_borderFunctions =
        loadTable<BorderPluginFunctions>(m_borderModule, QLatin1String(kBorderPluginFile));
    if (m_borderFunctions)
        m_borderEditor = m_borderFunctions->CreateEditor();
}

CItemPluginManager::ItemPluginEntry* CItemPluginManager::findEntry(int type) const
{
    for (const auto& entry : m_entries) {
        if (entry->type == type)
            return entry.get();
    }
    return nullptr;
}

ItemPluginFunctions* CItemPluginManager::GetPluginFunctions(int type) const
{
    const ItemPluginEntry* entry = findEntry(type);
    return entry ? entry->functions : nullptr;
}

QWidget* CItemPluginManager::GetEditorWindow(int type) const
{
    const ItemPluginEntry* entry = findEntry(type);
    return entry ? entry->editor.data() : nullptr;
}

QObject* CItemPluginManager::GetEditorReceiver(int type) const
{
    return GetEditorWindow(type);
}

void CItemPluginManager::createEditor(ItemPluginEntry& entry, QWidget* parent, QWidget* notify)
{
    entry.editor = entry.functions->CreateEditor(parent, notify);
    entry.editorCreated = entry.editorCreated || entry.editor;
}

void CItemPluginManager::bindBorderAndHide(ItemPluginEntry& entry)
{
    entry.functions->SetBorderPlugin(m_borderFunctions, m_borderEditor.data());
    if (entry.editor)
        entry.editor->hide();
}

void CItemPluginManager::rememberEditorWindows(QWidget* parent, QWidget* notify)
{
    m_editorParent = parent;
    m_editorNotify = notify;
}

void CItemPluginManager::CreateAllEditorWindows(QWidget* parent, QWidget* notify)
{
    rememberEditorWindows(parent, notify);
    loadBorderPlugin();
    for (auto& entry : m_entries) {
        // An editor made on demand before stays; a second one would orphan the first.
        if (entry->editor)
            continue;
        createEditor(*entry, parent, notify);
        bindBorderAndHide(*entry);
    }
}

void CItemPluginManager::CreateEditorWindow(QWidget* parent, QWidget* notify, int type)
{
    rememberEditorWindows(parent, notify);
    ItemPluginEntry* entry = findEntry(type);
    if (!entry || entry->editor)
        return;
    // The border editor exists before any item editor is handed it.
    loadBorderPlugin();
    createEditor(*entry, parent, notify);
    bindBorderAndHide(*entry);
    if (entry->editor)
        postLanguageName(entry->editor, m_languageName ? m_languageName() : QString());
}

void CItemPluginManager::EnsureEditorWindow(int type)
{
    if (m_editorParent)
        CreateEditorWindow(m_editorParent, m_editorNotify, type);
}

int CItemPluginManager::PreTranslateMessage(PluginMessage* message)
{
    for (const auto& entry : m_entries) {
        if (!entry->editor)
            continue;
        if (const int answer = entry->functions->PreTranslateMessage(message))
            return answer;
    }
    return 0;
}

void CItemPluginManager::PostToVisibleWindows(const QString& languageName)
{
    for (const auto& entry : m_entries) {
        if (entry->editor)
            postLanguageName(entry->editor, languageName);
    }
}

void CItemPluginManager::SetLanguageNameSource(std::function<QString()> source)
{
    m_languageName = std::move(source);
}
