#include "plugin-api/host/plugin_registry.h"

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_plugin.h"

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
// caller, so such a plug-in is refused. The reserved entries are never called; entry 17 is no
// longer called either, but a table without it is still refused, as every table has it.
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

} // namespace

PluginRegistry::PluginRegistry(const QString& pluginFolder)
    : m_pluginFolder(pluginFolder)
{
    for (const ItemPluginFile& file : kItemPluginFiles)
        loadItemPlugin(QLatin1String(file.fileName), file.type);
}

PluginRegistry::~PluginRegistry()
{
    m_itemPlugins.clear();
    for (auto& library : m_itemLibraries)
        library->unload();
    m_itemLibraries.clear();
    m_borderFunctions = nullptr;
    m_borderLibrary.unload();
}

template<class Table>
Table* PluginRegistry::loadTable(PluginLibrary& library, const QString& fileName)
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
    // A file that is there but does not work is a fault of the installation. A missing one is
    // not worth a word here: the program names the missing plug-ins it ships once, in its log.
    const QString path = QDir(m_pluginFolder).filePath(PluginLibrary::libraryFileName(fileName));
    if (QFileInfo::exists(path))
        qWarning().noquote() << line;
    return nullptr;
}

void PluginRegistry::loadItemPlugin(const QString& fileName, int type)
{
    auto library = std::make_unique<PluginLibrary>();
    ItemPluginFunctions* table = loadTable<ItemPluginFunctions>(*library, fileName);
    if (!table)
        return;
    m_itemPlugins.push_back({type, table});
    m_itemLibraries.push_back(std::move(library));
}

void PluginRegistry::UnloadItemPlugin(int type)
{
    for (std::size_t i = 0; i < m_itemPlugins.size(); ++i) {
        if (m_itemPlugins[i].type != type)
            continue;
        m_itemLibraries[i]->unload();
        m_itemPlugins.erase(m_itemPlugins.begin() + std::ptrdiff_t(i));
        m_itemLibraries.erase(m_itemLibraries.begin() + std::ptrdiff_t(i));
        return;
    }
}

BorderPluginFunctions* PluginRegistry::LoadBorderPlugin()
{
    if (!m_borderTried) {
        m_borderTried = true;
        m_borderFunctions =
            loadTable<BorderPluginFunctions>(m_borderLibrary, QLatin1String(kBorderPluginFile));
    }
    return m_borderFunctions;
}

ItemPluginFunctions* PluginRegistry::GetPluginFunctions(int type) const
{
    for (const ItemPlugin& plugin : m_itemPlugins) {
        if (plugin.type == type)
            return plugin.functions;
    }
    return nullptr;
}
