#pragma once

// The plug-ins of one run, without a window: the registry loads the item plug-ins from the plug-in
// folder in the program's fixed order, refuses a file that does not load, was built against other
// records or lacks an entry that is called, and answers which table serves an item type. It loads
// the border plug-in when it is first asked for it. Sending, the preview and the developer tools
// use it as it is; the program's host (shell/app/item_plugin_host.h) adds the plug-ins' editors
// on top of it. It unloads every plug-in when it is destroyed, the border plug-in last.
//
// As an ItemPluginHost it has no editors: every editor is absent and nothing is created, so the
// areas of a project read, save and compile without one.

#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin_host.h"
#include "plugin-api/plugin_loader.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct BorderPluginFunctions;
struct ItemPluginFunctions;

class PluginRegistry : public ItemPluginHost
{
public:
    struct ItemPlugin
    {
        int type = 0;
        ItemPluginFunctions* functions = nullptr;
    };

    explicit PluginRegistry(const QString& pluginFolder = GetPluginDirectory());
    ~PluginRegistry() override;
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    ItemPluginFunctions* GetPluginFunctions(int type) const override;
    QWidget* GetEditorWindow(int) const override { return nullptr; }
    QObject* GetEditorReceiver(int) const override { return nullptr; }
    void CreateEditorWindow(QWidget*, QWidget*, int) override {}
    void EnsureEditorWindow(int) override {}

    // The loaded item plug-ins in loading order.
    const std::vector<ItemPlugin>& itemPlugins() const { return m_itemPlugins; }
    // Unloads the item plug-in of that type now, for a host that must end its editor first; its
    // table is gone from then on.
    void UnloadItemPlugin(int type);
    // Loads the border plug-in on the first call; its table, or null when it cannot be used.
    BorderPluginFunctions* LoadBorderPlugin();

    // Why plug-ins were skipped, one line each, in the order they were tried.
    QStringList loadProblems() const { return m_loadProblems; }

private:
    // The table of `fileName` loaded into `library`; null, with the reason recorded, when the
    // plug-in cannot be used.
    template<class Table> Table* loadTable(PluginLibrary& library, const QString& fileName);
    void loadItemPlugin(const QString& fileName, int type);

    QString m_pluginFolder;
    std::vector<ItemPlugin> m_itemPlugins;
    // One library per entry of m_itemPlugins, in the same order.
    std::vector<std::unique_ptr<PluginLibrary>> m_itemLibraries;
    PluginLibrary m_borderLibrary;
    BorderPluginFunctions* m_borderFunctions = nullptr;
    bool m_borderTried = false;
    QStringList m_loadProblems;
};
