// Adding programs and areas from the item toolbar: the program limit, where an area goes for each
// kind of selection, the limits of a program (area count, one sensor, cross-screen programs),
// the screen-wide sensor rule, and the tree staying in agreement with the document.

#include "controls/editable_tree.h"
#include "editor/toolbar/item_adding.h"
#include "model/area/area_search.h"
#include "model/project/program.h"
#include "plugin-api/item/area_kind.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::TreeFixture;

// The kinds of the areas of a program, in order.
std::vector<int> kindsOf(const CProgram& program)
{
    std::vector<int> kinds;
    for (const auto& area : program.areas())
        kinds.push_back(area->kind());
    return kinds;
}

// Fills program `program` of `screen` up to the controller's area limit with text areas, each
// made 8 x 8 dots so that the program keeps room for the next.
void fillProgram(TreeFixture& f, int screen, int program)
{
    f.select({screen, program, -1});
    const CProgram& filled = *f.document.GetProgram(screen, program);
    while (f.document.CheckAreaLimit(screen, program, kSingleLineTextArea) == kAreaAllowed) {
        const int before = filled.GetAreaCount();
        AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
        ASSERT_EQ(filled.GetAreaCount(), before + 1);
        CRegion& added = *filled.GetArea(before);
        const int zoom = f.document.GetScreen(screen)->zoom;
        added.SetRect(added.GetRect().x, added.GetRect().y, 8 * zoom, 8 * zoom);
    }
}

TEST(ItemAdding, AScreenTakesItsTwoHundredthProgramButNoMore)
{
    TreeFixture f;
    const int screen = f.addScreen(false, kMaxProgramsPerScreen - 1);
    f.select({screen, 3, -1}); // a program selected: the program goes to its screen
    AddProgramToSelectedScreen(f.view, nullptr, 0);
    ASSERT_EQ(f.document.GetScreen(screen)->GetProgramCount(), kMaxProgramsPerScreen);
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{screen, kMaxProgramsPerScreen - 1, -1}));
    EXPECT_EQ(f.view.focusWidget(), f.view.tree());
    EXPECT_TRUE(f.prompts.told.isEmpty());

    AddProgramToSelectedScreen(f.view, nullptr, 0);
    EXPECT_EQ(f.document.GetScreen(screen)->GetProgramCount(), kMaxProgramsPerScreen);
    EXPECT_EQ(f.prompts.told, QStringList{u"NumberOfProgramHasReachedItsMaximum"_s});
    f.expectTreeMatchesDocument();
}

TEST(ItemAdding, NothingSelectedOrAKindAboveTwentyAddsNothing)
{
    TreeFixture f;
    f.addScreen(false, 1);
    f.view.SelectNode(nullptr);
    AddProgramToSelectedScreen(f.view, nullptr, 0);
    AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
    f.select({0, 0, -1});
    AddAreaToSelection(f.view, nullptr, kMaxAreaKind + 1);
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 1);
    EXPECT_EQ(f.document.GetProgram(0, 0)->GetAreaCount(), 0);
    EXPECT_TRUE(f.prompts.told.isEmpty());
}

TEST(ItemAdding, AnAreaGoesIntoTheSelectedProgramOrTheSelectedAreasProgram)
{
    TreeFixture f;
    f.addScreen(false, 2);
    f.select({0, 1, -1});
    AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
    f.select({0, 1, 0});
    AddAreaToSelection(f.view, nullptr, kAnalogClockArea);
    EXPECT_TRUE(kindsOf(*f.document.GetProgram(0, 0)).empty());
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 1)),
              (std::vector<int>{kSingleLineTextArea, kAnalogClockArea}));
    // The new area is selected, at a free place of its program.
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, 1, 1}));
    EXPECT_FALSE(HasOverlappingAreas(f.document.GetProgram(0, 1)->areas()));
    f.expectTreeMatchesDocument();
}

TEST(ItemAdding, AnAreaForASelectedScreenFindsOrMakesItsProgram)
{
    TreeFixture f;
    // A screen without programs gets one for the area.
    f.addScreen(false, 0);
    f.select({0, -1, -1});
    AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
    ASSERT_EQ(f.document.GetScreen(0)->GetProgramCount(), 1);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 0)), std::vector<int>{kSingleLineTextArea});
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, 0, 0}));

    // The first program that takes it, in tree order; full ones are passed in silence.
    f.select({0, -1, -1});
    AddProgramToSelectedScreen(f.view, nullptr, 0);
    fillProgram(f, 0, 0);
    f.select({0, -1, -1});
    AddAreaToSelection(f.view, nullptr, kAnalogClockArea);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 1)), std::vector<int>{kAnalogClockArea});

    // All full: exactly one new program.
    fillProgram(f, 0, 1);
    f.select({0, -1, -1});
    AddAreaToSelection(f.view, nullptr, kDigitalClockArea);
    ASSERT_EQ(f.document.GetScreen(0)->GetProgramCount(), 3);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 2)), std::vector<int>{kDigitalClockArea});
    EXPECT_TRUE(f.prompts.told.isEmpty());
    f.expectTreeMatchesDocument();
}

TEST(ItemAdding, NewAreasOverlapNothingAndAProgramWithoutRoomSaysSo)
{
    TreeFixture f;
    f.addScreen(false, 1);
    const CProgram& program = *f.document.GetProgram(0, 0);
    // Every kind keeps its place until the screen is full; then the program refuses.
    const int kinds[] = {kDigitalClockArea, kCountArea,          kColorTextArea,
                         kCalendarArea,     kSingleLineTextArea, kAnalogClockArea};
    for (int round = 0; round < 3; ++round) {
        for (const int kind : kinds) {
            f.select({0, 0, -1});
            const int before = program.GetAreaCount();
            AddAreaToSelection(f.view, nullptr, kind);
            if (program.GetAreaCount() == before)
                continue;
            EXPECT_FALSE(HasOverlappingAreas(program.areas())) << "kind " << kind;
            const AreaRect place = program.GetArea(before)->GetRect();
            const CScreen& screen = *f.document.GetScreen(0);
            EXPECT_TRUE(place.x >= 0 && place.y >= 0 &&
                        place.right() <= screen.width * screen.zoom &&
                        place.bottom() <= screen.height * screen.zoom)
                << "kind " << kind;
        }
    }
    EXPECT_GE(program.GetAreaCount(), 4);
    EXPECT_FALSE(f.prompts.told.isEmpty());
    for (const QString& told : f.prompts.told)
        EXPECT_EQ(told, u"NoRoomForNewArea"_s);

    // With the screen selected, a program without room is passed: the area gets a program of
    // its own.
    const int areas = program.GetAreaCount();
    f.prompts.told.clear();
    f.select({0, -1, -1});
    AddAreaToSelection(f.view, nullptr, kDigitalClockArea);
    EXPECT_EQ(program.GetAreaCount(), areas);
    ASSERT_EQ(f.document.GetScreen(0)->GetProgramCount(), 2);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 1)), std::vector<int>{kDigitalClockArea});
    EXPECT_TRUE(f.prompts.told.isEmpty());
    f.expectTreeMatchesDocument();
}

TEST(ItemAdding, AFullScreenOfFullProgramsTellsItsLimitOnceAndAddsNoArea)
{
    TreeFixture f;
    // Cross-screen programs are full with one area.
    f.addScreen(true, kMaxProgramsPerScreen);
    for (int p = 0; p < kMaxProgramsPerScreen; ++p) {
        f.select({0, p, -1});
        AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
    }
    f.select({0, -1, -1});
    AddAreaToSelection(f.view, nullptr, kSingleLineTextArea);
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), kMaxProgramsPerScreen);
    EXPECT_EQ(f.prompts.told, QStringList{u"NumberOfProgramHasReachedItsMaximum"_s});
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, -1, -1}));
    f.expectTreeMatchesDocument();
}

TEST(ItemAdding, ACrossScreenProgramTakesOneAreaOfTheKindsThatFillIt)
{
    struct Case
    {
        int kind;
        QString refusal; // empty: accepted
    };
    const Case cases[] = {
        {kSingleLineTextArea, {}},
        {kMultiLineTextArea, {}},
        {kHyperTextArea, {}},
        {kColorTextArea, {}},
        {kExcelArea, {}},
        {kFlashArea, {}},
        {kDigitalClockArea, u"CrossNoSupport"_s},
        {kTemperatureArea, u"CrossNoSupport"_s},
        {kCalendarArea, u"CrossNoSupport"_s},
    };
    for (const Case& c : cases) {
        TreeFixture f;
        f.addScreen(true, 1);
        f.select({0, 0, -1});
        AddAreaToSelection(f.view, nullptr, c.kind);
        const CProgram& program = *f.document.GetProgram(0, 0);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(f.prompts.told, QStringList{c.refusal}) << c.kind;
            EXPECT_EQ(program.GetAreaCount(), 0) << c.kind;
            continue;
        }
        ASSERT_EQ(program.GetAreaCount(), 1) << c.kind;
        // Its one area shows across the whole screen.
        const CRegion& area = *program.GetArea(0);
        const CScreen& screen = *f.document.GetScreen(0);
        EXPECT_EQ(QRect(area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()),
                  QRect(0, 0, screen.width, screen.height))
            << c.kind;
        AddAreaToSelection(f.view, nullptr, c.kind);
        EXPECT_EQ(f.prompts.told, QStringList{u"NumberOfRegionHasReachedItsMaximum"_s}) << c.kind;
        EXPECT_EQ(program.GetAreaCount(), 1) << c.kind;
    }
}

TEST(ItemAdding, OneSensorKindPerProgramAndPerScreen)
{
    TreeFixture f;
    f.addScreen(false, 2, {kTemperatureArea});
    // A second sensor area of either kind in the same program.
    for (const int kind : {kTemperatureArea, kTempHumidityArea}) {
        f.select({0, 0, 0});
        AddAreaToSelection(f.view, nullptr, kind);
    }
    EXPECT_EQ(f.prompts.told, (QStringList{u"PannelFill"_s, u"PannelFill"_s}));
    // The other sensor kind anywhere on the screen; the same kind in another program is fine.
    f.prompts.told.clear();
    f.select({0, 1, -1});
    AddSensorAreaToSelection(f.view, nullptr, kTempHumidityArea);
    EXPECT_EQ(f.prompts.told, QStringList{u"TempOrRHExist"_s});
    EXPECT_TRUE(ScreenHasAreaOfKind(f.view, 0, kTemperatureArea));
    EXPECT_FALSE(ScreenHasAreaOfKind(f.view, 0, kTempHumidityArea));
    AddSensorAreaToSelection(f.view, nullptr, kTemperatureArea);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(0, 1)), std::vector<int>{kTemperatureArea});
    // Another screen does not count.
    f.addScreen(false, 1);
    f.select({1, 0, -1});
    AddSensorAreaToSelection(f.view, nullptr, kTempHumidityArea);
    EXPECT_EQ(kindsOf(*f.document.GetProgram(1, 0)), std::vector<int>{kTempHumidityArea});
    EXPECT_EQ(f.prompts.told.size(), 1);
    f.expectTreeMatchesDocument();
}

} // namespace
