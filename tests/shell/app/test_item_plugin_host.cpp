#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using fakeplugins::itemPluginNames;
using fakeplugins::takeCalls;
using testing::ElementsAre;
using testing::HasSubstr;

// Plug-in types of the fakes, in loading order.
const int kTypes[] = {1, 3, 6, 7, 5, 4, 2, 9, 10};

// "<plug-in> <entry>" for every fake item plug-in, in loading order.
std::vector<std::string> forEachItemPlugin(const std::vector<std::string>& entries)
{
    std::vector<std::string> lines;
    for (const std::string& name : itemPluginNames()) {
        for (const std::string& entry : entries)
            lines.push_back(name + ' ' + entry);
    }
    return lines;
}

std::vector<std::string> concat(std::vector<std::string> first,
                                const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

size_t countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}

class ItemPluginHostTest : public testing::Test
{
protected:
    void SetUp() override { fakeplugins::clearCalls(); }

    QWidget pane;
    QWidget canvas;
};

TEST_F(ItemPluginHostTest, LoadsTheDeliveredPluginsInOrderAndFindsThemByAreaKind)
{
    CItemPluginHost host(fakeplugins::pluginFolder());
    EXPECT_EQ(takeCalls(), forEachItemPlugin({"GetFunctions"}));
    ASSERT_EQ(host.loadProblems().size(), 2);
    EXPECT_THAT(host.loadProblems()[0].toStdString(), HasSubstr("LXExcel.dll"));
    EXPECT_THAT(host.loadProblems()[1].toStdString(), HasSubstr("TempRH.dll"));

    // Kinds 9 (Excel) and 12 (temperature-humidity) have plug-ins that are not delivered.
    const struct
    {
        int kind;
        const char* plugin;
    } cases[] = {{0, nullptr},       {1, "Scribelet"}, {2, "Scribelet"}, {3, "Markleaf"},
                 {4, "Timer"},       {5, "Dial"},      {6, "Timing"},    {7, "Temp"},
                 {8, "Chromaglyph"}, {9, nullptr},     {10, "Reelpane"}, {11, "Almanac"},
                 {12, nullptr},      {13, nullptr}};
    for (const auto& c : cases) {
        const int type = ItemKindToPluginType(c.kind);
        ItemPluginFunctions* functions = host.GetPluginFunctions(type);
        EXPECT_EQ(host.GetEditorWindow(type), nullptr) << c.kind;
        if (!c.plugin) {
            EXPECT_EQ(functions, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(functions, nullptr) << c.kind;
        functions->StoreItem();
        EXPECT_THAT(takeCalls(), ElementsAre(std::string(c.plugin) + " StoreItem")) << c.kind;
    }
}

TEST_F(ItemPluginHostTest, CreatesTheBorderEditorFirstThenEveryEditorHiddenAndTearsDownInOrder)
{
    auto host = std::make_unique<CItemPluginHost>(fakeplugins::pluginFolder());
    takeCalls();
    host->CreateAllEditorWindows(&pane, &canvas);
    EXPECT_EQ(takeCalls(), concat({"Rimglow GetFunctions", "Rimglow CreateEditor"},
                                  forEachItemPlugin({"CreateEditor", "SetBorderPlugin table editor",
                                                     "EditorHidden"})));
    pane.show();
    for (int type : kTypes) {
        QWidget* editor = host->GetEditorWindow(type);
        ASSERT_NE(editor, nullptr) << type;
        EXPECT_EQ(editor->parentWidget(), &pane) << type;
        EXPECT_FALSE(editor->isVisible()) << type;
        EXPECT_EQ(host->GetEditorReceiver(type), editor) << type;
    }

    // Editors that exist are not made again.
    host->CreateAllEditorWindows(&pane, &canvas);
    EXPECT_TRUE(takeCalls().empty());

    host.reset();
    EXPECT_EQ(takeCalls(), concat(forEachItemPlugin({"DestroyEditor", "Unloaded"}),
                                  {"Rimglow EditorDestroyed", "Rimglow Unloaded"}));
    EXPECT_TRUE(pane.children().isEmpty());
}

TEST_F(ItemPluginHostTest, MakesAnEditorOnDemandOnceAndTellsItTheLanguage)
{
    auto host = std::make_unique<CItemPluginHost>(fakeplugins::pluginFolder());
    host->SetLanguageNameSource([] { return QStringLiteral("English"); });
    takeCalls();

    const int timerType = ItemKindToPluginType(4);
    host->CreateEditorWindow(&pane, &canvas, timerType);
    EXPECT_THAT(takeCalls(),
                ElementsAre("Rimglow GetFunctions", "Rimglow CreateEditor", "Timer CreateEditor",
                            "Timer SetBorderPlugin table editor", "Timer EditorHidden"));
    ASSERT_TRUE(testsupport::processEventsUntil(
        [] { return countOf(fakeplugins::calls(), "Timer Language English") == 1; }));
    takeCalls();
    QWidget* editor = host->GetEditorWindow(timerType);
    ASSERT_NE(editor, nullptr);

    // A second request, and one for a kind without a plug-in, make and post nothing: a marker
    // posted afterwards arrives alone.
    host->CreateEditorWindow(&pane, &canvas, timerType);
    host->CreateEditorWindow(&pane, &canvas, ItemKindToPluginType(9));
    host->PostToVisibleWindows(QStringLiteral("marker"));
    ASSERT_TRUE(testsupport::processEventsUntil(
        [] { return countOf(fakeplugins::calls(), "Timer Language marker") == 1; }));
    EXPECT_THAT(takeCalls(), ElementsAre("Timer Language marker"));
    EXPECT_EQ(host->GetEditorWindow(timerType), editor);

    // Only the plug-in that made an editor is asked to destroy it; the border plug-in goes last.
    host.reset();
    std::vector<std::string> expected;
    for (const std::string& name : itemPluginNames()) {
        if (name == "Timer")
            expected.push_back("Timer DestroyEditor");
        expected.push_back(name + " Unloaded");
    }
    EXPECT_EQ(takeCalls(), concat(expected, {"Rimglow EditorDestroyed", "Rimglow Unloaded"}));
}

TEST_F(ItemPluginHostTest, TheLanguageNameReachesHiddenEditorsToo)
{
    CItemPluginHost host(fakeplugins::pluginFolder());
    host.CreateAllEditorWindows(&pane, &canvas);
    pane.show();
    // The property pane shows the editor of the selected area's kind; the others stay hidden.
    host.GetEditorWindow(ItemKindToPluginType(4))->show();
    takeCalls();

    QString name = QStringLiteral("Chinese");
    host.PostToVisibleWindows(name);
    // The editors read the characters only later; the host's copy keeps them valid.
    name = QStringLiteral("changed");
    const auto expected = forEachItemPlugin({"Language Chinese"});
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return fakeplugins::calls().size() >= expected.size(); }));
    EXPECT_EQ(takeCalls(), expected);
}

// Later tests drive the fakes through the tables the host holds; the controls must reach the very
// library the host loaded.
TEST_F(ItemPluginHostTest, TheFakesControlsReachThePluginTheHostLoaded)
{
    CItemPluginHost host(fakeplugins::pluginFolder());
    fakeplugins::FakeItemControl dial(QStringLiteral("Dial"));
    ItemPluginFunctions* functions = host.GetPluginFunctions(ItemKindToPluginType(5));
    ASSERT_NE(functions, nullptr);

    EXPECT_EQ(functions->BuildSendData(nullptr, nullptr, nullptr, 0), nullptr);
    dial.setSendData(QByteArray("\x01\x02\x03", 3));
    const ItemSendData* sent = functions->BuildSendData(nullptr, nullptr, nullptr, 7);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent->data), sent->length),
              QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(sent->tag, 7);

    int length = -1;
    EXPECT_EQ(functions->RenderPreview(0, &length, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    dial.setPreview(QByteArray(12, '\xff'));
    const std::uint8_t* pixels = functions->RenderPreview(1, &length, nullptr, nullptr, nullptr);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(pixels[11], 0xff);

    void* buffer = functions->AllocBuffer(16, 1);
    EXPECT_EQ(dial.outstandingBuffers(), 1);
    functions->FreeBuffer(buffer, 1);
    EXPECT_EQ(dial.outstandingBuffers(), 0);
    EXPECT_THAT(takeCalls(), testing::IsSupersetOf({"Dial BuildSendData", "Dial RenderPreview 1",
                                                    "Dial AllocBuffer 16 1", "Dial FreeBuffer 1"}));
}

TEST_F(ItemPluginHostTest, SkipsBrokenPluginsAndLoadsTheRest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir fakes(fakeplugins::pluginFolder());
    for (const std::string& name : itemPluginNames()) {
        const QString file = QString::fromStdString(name) + QStringLiteral(".so");
        if (name != "Temp" && name != "Dial") {
            ASSERT_TRUE(QFile::copy(fakes.filePath(file), folder.filePath(file)));
        }
    }
    // Temp was built against other records; Dial's table lacks entries; Rimglow is missing.
    ASSERT_TRUE(QFile::copy(fakeplugins::brokenPluginFile(QStringLiteral("TestWrongAbi.so")),
                            folder.filePath(QStringLiteral("Temp.so"))));
    ASSERT_TRUE(QFile::copy(fakeplugins::brokenPluginFile(QStringLiteral("TestItem.so")),
                            folder.filePath(QStringLiteral("Dial.so"))));

    CItemPluginHost host(folder.path());
    std::vector<std::string> loaded;
    for (const std::string& name : itemPluginNames()) {
        if (name != "Temp" && name != "Dial")
            loaded.push_back(name + " GetFunctions");
    }
    EXPECT_EQ(takeCalls(), loaded);
    EXPECT_EQ(host.GetPluginFunctions(ItemKindToPluginType(7)), nullptr);
    EXPECT_EQ(host.GetPluginFunctions(ItemKindToPluginType(5)), nullptr);
    EXPECT_NE(host.GetPluginFunctions(ItemKindToPluginType(6)), nullptr);
    const std::string problems = host.loadProblems().join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(problems, HasSubstr("Temp.dll skipped"));
    EXPECT_THAT(problems, HasSubstr("Dial.dll skipped: no CreateEditor entry"));

    // Without the border plug-in the editors get neither its table nor its editor.
    host.CreateAllEditorWindows(&pane, &canvas);
    const std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(countOf(calls, "Scribelet SetBorderPlugin null null"), 1u);
    EXPECT_EQ(countOf(calls, "Almanac SetBorderPlugin null null"), 1u);
    EXPECT_THAT(host.loadProblems().last().toStdString(), HasSubstr("Rimglow.dll"));
}

} // namespace
