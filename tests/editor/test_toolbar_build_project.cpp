// A screen built from nothing through the item toolbar alone: a program from the program button,
// then an area of every kind from its button or menu item, the second sensor kind refused on the
// same screen and taken by a new one; saved, reopened and saved again, the attribute trees are the
// same.

#include "controls/buttons/overlay_button.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/tree_commands.h"
#include "model/area/area_search.h"
#include "model/area/region.h"
#include "model/project/program.h"
#include "plugin-api/item/area_kind.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/toolbar_test_support.h"
#include "tests/model/project/project_support.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::TreeFixture;

// A screen as the tree's new-screen path makes it: its node, its record, the node selected.
int newScreen(TreeFixture& f)
{
    const ItemIndex screen = *f.view.AddScreenNode(false);
    f.document.AddScreen();
    f.view.SelectCurrentNode();
    return screen.screen;
}

// The screen selected, then the button `id` clicked or its menu item `item` chosen.
void choose(TreeFixture& f, CItemToolbar& toolbar, int screen, int id, int item = 0)
{
    f.select({screen, -1, -1});
    toolbar.UpdateButtonState(0);
    if (item == 0) {
        toolbar.button(id)->click();
        return;
    }
    for (QAction* action : toolbar.menu(id)->actions()) {
        if (action->data().toInt() == item)
            action->trigger();
    }
}

std::vector<std::vector<int>> kindsByProgram(const CScreen& screen)
{
    std::vector<std::vector<int>> kinds;
    for (const auto& program : screen.programs()) {
        kinds.emplace_back();
        for (const auto& area : program->areas())
            kinds.back().push_back(area->kind());
    }
    return kinds;
}

TEST(ItemToolbarProject, AScreenBuiltThroughTheToolbarSavesAndReopensUnchanged)
{
    // A plug-in for every kind: the toolbar offers no kind without one.
    std::set<int> everyType;
    for (int kind = kSingleLineTextArea; kind <= kTempHumidityArea; ++kind)
        everyType.insert(ItemKindToPluginType(kind));
    testsupport::TestItemPlugins plugins(everyType);
    TreeFixture f;
    testsupport::RecordingToolbarHost host;
    CItemToolbar toolbar(f.view, host);
    toolbar.SetTipsRunner([](const SensorTips&) { return true; });

    const int screen = newScreen(f);
    choose(f, toolbar, screen, kProgramButton);
    struct Source
    {
        int button;
        int item;
    };
    const Source sources[] = {
        {kTextMenuButton, 32845},        {kTextMenuButton, 32847},
        {kHypertextMenuButton, 32903},   {kTimeMenuButton, 32842},
        {kTimeMenuButton, 32843},        {kTimeMenuButton, 32844},
        {kColorTextButton, 0},           {kExcelButton, 0},
        {kHypertextMenuButton, 32904},   {kTimeMenuButton, 32906},
        {kTemperatureMenuButton, 32915},
    };
    for (const Source& source : sources)
        choose(f, toolbar, screen, source.button, source.item);
    // The screen reads temperature and humidity: no temperature probe besides.
    choose(f, toolbar, screen, kTemperatureMenuButton, 32914);
    EXPECT_EQ(f.prompts.told, QStringList{u"TempOrRHExist"_s});
    // A second screen takes it, with a program made for it.
    const int second = newScreen(f);
    choose(f, toolbar, second, kTemperatureMenuButton, 32914);

    // A new area goes where it overlaps nothing: the first four fill the quarters of the 128 x 32
    // screen, and each program without room for the next area passes it on to a new program.
    const std::vector<std::vector<int>> built = {{1, 2, 3, 4}, {5, 6, 8, 9}, {10, 11, 12}};
    EXPECT_EQ(kindsByProgram(*f.document.GetScreen(screen)), built);
    for (const auto& program : f.document.GetScreen(screen)->programs())
        EXPECT_FALSE(HasOverlappingAreas(program->areas()));
    EXPECT_EQ(kindsByProgram(*f.document.GetScreen(second)), std::vector<std::vector<int>>{{7}});
    f.expectTreeMatchesDocument();

    ASSERT_TRUE(f.view.commands().SaveAll());
    for (const int s : {screen, second}) {
        CScreen& record = *f.document.GetScreen(s);
        const QString path = record.GetFilePath();
        const testsupport::LoadedTree saved(path);
        ASSERT_NE(saved.root(), nullptr) << path.toStdString();
        EXPECT_EQ(testsupport::treeText(*saved.root()), testsupport::treeText(*record.node()));

        CProjectDocument reopened;
        const OpenFileResult opened = reopened.OpenProjectFile(path);
        ASSERT_TRUE(opened) << path.toStdString();
        EXPECT_EQ(kindsByProgram(*reopened.GetScreen(opened.index)), kindsByProgram(record));
        const QString again = f.dataHome.filePath(u"again.lx3"_s);
        ASSERT_TRUE(reopened.SaveScreen(opened.index, again));
        const testsupport::LoadedTree resaved(again);
        ASSERT_NE(resaved.root(), nullptr);
        EXPECT_EQ(testsupport::treeText(*resaved.root()), testsupport::treeText(*saved.root()));
    }
}

} // namespace
