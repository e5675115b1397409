#pragma once

// A suite over one built item plug-in as the program loads it (through the registry), with the
// English texts and a window for its editor. The plug-in is loaded once per suite (the suite's
// SetUpTestSuite calls loadPlugin, its TearDownTestSuite unloadPlugin) and its editor made at most
// once, as the program keeps one for its life.

#include "model/settings/language_table.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_plugin.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

class ItemPluginSuite : public ::testing::Test
{
protected:
    static void loadPlugin(const QString& folder, int pluginType)
    {
        registry = new PluginRegistry(folder);
        table = registry->GetPluginFunctions(pluginType);
        language = new CLanguageTable;
        language->ScanLanguageFolder(
            QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
        language->LoadLanguage(QStringLiteral("English"));
        parent = new QWidget;
    }
    static void unloadPlugin()
    {
        if (table != nullptr && editor != nullptr)
            table->DestroyEditor();
        // The editor is the parent's child: it goes before its plug-in.
        delete parent;
        parent = nullptr;
        editor = nullptr;
        delete registry;
        registry = nullptr;
        table = nullptr;
        delete language;
        language = nullptr;
    }
    // Fails the test when the registry could not load the plug-in.
    static void expectLoaded()
    {
        ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
    }

    static inline PluginRegistry* registry = nullptr;
    static inline ItemPluginFunctions* table = nullptr;
    static inline CLanguageTable* language = nullptr;
    static inline QWidget* editor = nullptr;
    static inline QWidget* parent = nullptr;
};

} // namespace testsupport
