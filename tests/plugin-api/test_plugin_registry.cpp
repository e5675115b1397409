// The widget-free plug-in registry, with the fake plug-ins under their real file names.

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/fake-plugins/fake_plugin_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fakeplugins::itemPluginNames;
using fakeplugins::takeCalls;
using testing::HasSubstr;

std::vector<std::string> forEachItemPlugin(const std::string& entry)
{
    std::vector<std::string> lines;
    for (const std::string& name : itemPluginNames())
        lines.push_back(name + ' ' + entry);
    return lines;
}

TEST(PluginRegistry, LoadsAndChecksThePluginsAndAnswersByKindWithoutAnyEditor)
{
    takeCalls();
    auto registry = std::make_unique<PluginRegistry>(fakeplugins::pluginFolder());
    EXPECT_EQ(takeCalls(), forEachItemPlugin("GetFunctions"));
    ASSERT_EQ(registry->loadProblems().size(), 2);
    EXPECT_THAT(registry->loadProblems()[0].toStdString(), HasSubstr("LXExcel.dll"));
    EXPECT_THAT(registry->loadProblems()[1].toStdString(), HasSubstr("TempRH.dll"));
    ASSERT_EQ(registry->itemPlugins().size(), itemPluginNames().size());

    // Both text kinds share one plug-in; the Excel plug-in is not delivered.
    ItemPluginFunctions* text =
        registry->GetPluginFunctions(ItemKindToPluginType(kSingleLineTextArea));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(registry->GetPluginFunctions(ItemKindToPluginType(kMultiLineTextArea)), text);
    EXPECT_NE(registry->GetPluginFunctions(ItemKindToPluginType(kCalendarArea)), nullptr);
    EXPECT_EQ(registry->GetPluginFunctions(ItemKindToPluginType(kExcelArea)), nullptr);
    EXPECT_EQ(registry->GetPluginFunctions(0), nullptr);

    // Asked for an editor, the registry has none and makes none.
    registry->EnsureEditorWindow(1);
    EXPECT_EQ(registry->GetEditorWindow(1), nullptr);
    EXPECT_EQ(registry->GetEditorReceiver(1), nullptr);
    EXPECT_TRUE(takeCalls().empty());

    // The border plug-in loads on the first request only.
    BorderPluginFunctions* border = registry->LoadBorderPlugin();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(registry->LoadBorderPlugin(), border);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Rimglow GetFunctions"});

    registry.reset();
    std::vector<std::string> unloaded = forEachItemPlugin("Unloaded");
    unloaded.push_back("Rimglow Unloaded");
    EXPECT_EQ(takeCalls(), unloaded);
}

TEST(PluginRegistry, AnItemPluginUnloadedEarlyIsGoneFromTheRegistry)
{
    PluginRegistry registry(fakeplugins::pluginFolder());
    takeCalls();
    registry.UnloadItemPlugin(ItemKindToPluginType(kDigitalClockArea));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Timer Unloaded"});
    EXPECT_EQ(registry.GetPluginFunctions(ItemKindToPluginType(kDigitalClockArea)), nullptr);
    EXPECT_NE(registry.GetPluginFunctions(ItemKindToPluginType(kAnalogClockArea)), nullptr);
    EXPECT_EQ(registry.itemPlugins().size(), itemPluginNames().size() - 1);
}

} // namespace
