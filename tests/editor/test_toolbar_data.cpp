// What the item toolbar prepares before sending, exporting and previewing: the ticks synced into
// the programs, the export's checks in their order, and the preview records (plane and picture
// sizes, per-area lists, area borders, the multi-colour text page word, refusals).

#include "editor/preview/preview_frame.h"
#include "editor/toolbar/toolbar_data.h"
#include "model/area/region.h"
#include "model/project/program.h"
#include "model/tree/attribute_node.h"
#include "platform/local_time.h"
#include "plugin-api/item/area_kind.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/toolbar_test_support.h"

#include <QTreeWidgetItem>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::toolbarEvents;
using testsupport::TreeFixture;

// The program tree in check-program mode, with the ticks of `programs` removed.
void untick(TreeFixture& f, const std::vector<ItemIndex>& programs)
{
    if (!f.view.checkProgramMode())
        f.view.SetAllProgramChecks(true);
    for (const ItemIndex& program : programs)
        f.node(program)->setCheckState(0, Qt::Unchecked);
}

CRegion& placeToolbarArea(TreeFixture& f, int screen, int program, int kind, QRect dots)
{
    f.select({screen, program, -1});
    f.view.AddAreaNode(nullptr, kind);
    CRegion* area = f.document.AddArea(screen, program, kind);
    f.view.SelectCurrentNode();
    const int zoom = f.document.GetScreen(screen)->zoom;
    area->SetRect(dots.x() * zoom, dots.y() * zoom, dots.width() * zoom, dots.height() * zoom);
    return *area;
}

// Purity pattern 0 (one row of 64 dots) in magenta; the stored width and length are left out of
// step with it, as an older file may have them.
void giveBorder(CRegion& area)
{
    area.SaveToNode();
    AttributeNode& node = *area.node();
    node.SetAttributeInt(u"BorderType"_s, 1);
    node.SetAttributeInt(u"WidthMagic"_s, 12);
    node.SetAttributeInt(u"LengthMagic"_s, 100);
    node.SetAttributeInt(u"EffectMagic"_s, 1);
    node.SetAttributeInt(u"SpeedMagic"_s, 5);
    node.SetAttributeInt(u"TypeMagic"_s, 0);
    node.SetAttributeInt(u"IndexPurityMagic"_s, 0);
    node.SetAttributeInt(u"ColorPurityMagic"_s, 4);
    area.LoadFromNode(node, false);
}

TEST(ToolbarData, SyncCopiesTheTicksAndTicksTheFirstProgramOfAnUntickedScreen)
{
    TreeFixture f;
    f.addScreen(false, 3);
    f.addScreen(false, 2);
    f.addScreen(false, 0);
    untick(f, {{0, 0, -1}, {0, 1, -1}, {0, 2, -1}, {1, 1, -1}});
    f.document.GetProgram(0, 2)->ProgramCheck = 1; // the tree's tick wins
    f.select({0, -1, -1});
    SyncProgramChecksFromTree(f.view);
    const auto checks = [&f](int screen) {
        std::vector<int> flags;
        for (const auto& program : f.document.GetScreen(screen)->programs())
            flags.push_back(program->ProgramCheck);
        return flags;
    };
    EXPECT_EQ(checks(0), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(CProgramTree::IsTicked(f.node({0, 0, -1})));
    EXPECT_EQ(f.node({0, 0, -1})->checkState(0), Qt::Checked);
    EXPECT_EQ(checks(1), (std::vector<int>{1, 0}));

    // A screen without programs stays as it is; the others keep their ticks.
    f.select({2, -1, -1});
    SyncProgramChecksFromTree(f.view);
    EXPECT_EQ(checks(0), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(checks(1), (std::vector<int>{1, 0}));
}

TEST(ToolbarData, ExportChecksStopAtTheFirstFailureWithItsMessage)
{
    TreeFixture f;
    f.addScreen(false, 0);
    f.addScreen(false, 2);
    untick(f, {{1, 0, -1}, {1, 1, -1}});
    // Areas that only touch along an edge are no overlap.
    placeToolbarArea(f, 1, 0, kSingleLineTextArea, {0, 0, 20, 10});
    placeToolbarArea(f, 1, 0, kSingleLineTextArea, {20, 0, 20, 10});
    placeToolbarArea(f, 1, 1, kSingleLineTextArea, {0, 0, 20, 10});
    placeToolbarArea(f, 1, 1, kDigitalClockArea, {19, 9, 20, 10});

    f.view.SelectNode(nullptr);
    EXPECT_FALSE(CheckExport(f.view, nullptr));
    f.select({0, -1, -1});
    EXPECT_FALSE(CheckExport(f.view, nullptr));
    EXPECT_EQ(f.prompts.told, (QStringList{u"SelectScree"_s, u"Noarea"_s}));

    // Nothing ticked: the first program is, and it passes.
    f.prompts.told.clear();
    f.select({1, 1, 0});
    EXPECT_TRUE(CheckExport(f.view, nullptr));
    EXPECT_TRUE(f.prompts.told.isEmpty());
    EXPECT_EQ(f.document.GetProgram(1, 0)->ProgramCheck, 1);

    // A ticked program whose areas share a dot: its name leads the message.
    f.node({1, 1, -1})->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(CheckExport(f.view, nullptr));
    EXPECT_EQ(f.prompts.told, QStringList{u"ContainOverlappingRegions"_s});
    EXPECT_EQ(f.prompts.leads, QStringList{f.node({1, 1, -1})->text(0)});
}

TEST(ToolbarData, APreviewRecordHasZeroedPlanesOfTheScreensSizeAndOneEntryPerArea)
{
    testsupport::TestItemPlugins plugins({ItemKindToPluginType(kSingleLineTextArea)});
    TreeFixture f;
    f.addScreen(false, 1);
    CScreen& screen = *f.document.GetScreen(0);
    screen.width = 9;
    screen.height = 5;
    screen.zoom = 3;
    CRegion& text = placeToolbarArea(f, 0, 0, kSingleLineTextArea, {0, 0, 4, 5});
    placeToolbarArea(f, 0, 0, kAnalogClockArea, {4, 0, 5, 5}); // no plug-in
    PreviewFrame frame;
    QObject target;

    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, &target));
    EXPECT_EQ((std::vector<int>{frame.zoom, frame.width, frame.height}),
              (std::vector<int>{3, 9, 5}));
    EXPECT_EQ(frame.programIndex, 0);
    EXPECT_EQ(frame.target, &target);
    // Rows of 2 bytes for 9 LEDs; picture rows of ((3 x 9 x 3 + 3) / 4) x 4 = 84 bytes.
    EXPECT_EQ(PreviewPlaneRowBytes(9), 2);
    EXPECT_EQ(PreviewRgbRowBytes(3, 9), 84);
    const std::vector<std::uint8_t> zeroPlane(2 * 5, 0);
    EXPECT_EQ(frame.planes->red, zeroPlane);
    EXPECT_EQ(frame.planes->green, zeroPlane);
    EXPECT_EQ(frame.planes->blue, zeroPlane);
    EXPECT_EQ(frame.planes->rgb, std::vector<std::uint8_t>(84 * 3 * 5, 0));
    // One frame data and one table per area, a null table for a missing plug-in; no borders.
    EXPECT_EQ(frame.frameData, (std::vector<FrameDataResult*>{
                                   &text.frameData(), &f.document.GetArea(0, 0, 1)->frameData()}));
    ASSERT_EQ(frame.plugins.size(), 2u);
    EXPECT_NE(frame.plugins[0], nullptr);
    EXPECT_EQ(frame.plugins[1], nullptr);
    EXPECT_TRUE(frame.borders.empty());
    EXPECT_EQ(toolbarEvents(), QStringList{u"BuildFrameData"_s});

    // A border of its own on the first area only: the border list is the shorter one. Its size
    // is the pattern's, whatever the area stored.
    screen.width = 64;
    screen.height = 16;
    CRegion& clock = *f.document.GetArea(0, 0, 1);
    for (CRegion* area : {&text, &clock})
        area->InitFromScreen();
    text.SetRect(0, 0, 20 * 3, 16 * 3);
    clock.SetRect(20 * 3, 0, 20 * 3, 16 * 3);
    giveBorder(text);
    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, &target));
    EXPECT_EQ(frame.frameData.size(), 2u);
    ASSERT_EQ(frame.borders.size(), 1u);
    const AreaBorderRecord& border = *frame.borders[0];
    EXPECT_EQ((std::vector<int>{border.thickness, border.patternLength, border.effect, border.speed,
                                border.x, border.y, border.width, border.height}),
              (std::vector<int>{1, 64, 1, 5, 0, 0, 20, 16}));
    // Magenta: the pattern's 8 bytes in the red and blue planes, none in green.
    ASSERT_EQ(border.pattern.size(), 24);
    EXPECT_EQ(border.pattern.mid(8, 8), QByteArray(8, '\0'));
    EXPECT_EQ(border.pattern.mid(0, 8), border.pattern.mid(16, 8));
    EXPECT_NE(border.pattern.mid(0, 8), QByteArray(8, '\0'));
}

TEST(ToolbarData, TheProgramPreviewCarriesTheProgramsBorderAndSchedule)
{
    TreeFixture f;
    f.addScreen(false, 1);
    CScreen& screen = *f.document.GetScreen(0);
    screen.width = 40;
    screen.height = 12;
    screen.color = 2;
    CProgram& program = *f.document.GetProgram(0, 0);
    program.BorderType = 2;
    program.TypeMagic = 0;
    program.EffectMagic = 2;
    program.SpeedMagic = 7;
    program.PlayType = 1;
    program.PlayLength = 42;
    program.TuesdayEnbaled = 0;
    program.SpecifedTimeEnabled = 1;
    program.timeStart = 60;
    program.timeEnd = 3600;
    program.SpecifedDateEnabled = 1;
    program.DateStart = 86400;
    program.DateEnd = 2 * 86400;

    PreviewFrame frame;
    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(frame.colourType, 2);
    ASSERT_NE(frame.programBorder, nullptr);
    const AreaBorderRecord& border = *frame.programBorder;
    EXPECT_EQ((std::vector<int>{border.effect, border.speed, border.x, border.y, border.width,
                                border.height}),
              (std::vector<int>{2, 7, 0, 0, 40, 12}));
    EXPECT_GT(border.thickness, 0);
    EXPECT_EQ(border.pattern.size(), 3 * border.thickness * ((border.patternLength + 7) / 8));

    const ProgramSchedule& schedule = frame.schedule;
    EXPECT_EQ((std::vector<qint64>{schedule.playType, schedule.lengthSeconds, schedule.timeStart,
                                   schedule.timeEnd, schedule.dateStart, schedule.dateEnd}),
              (std::vector<qint64>{1, 42, 60, 3600, 86400, 2 * 86400}));
    EXPECT_TRUE(schedule.timeWindow && schedule.dateWindow);
    EXPECT_EQ(schedule.weekdays, (std::array<bool, 7>{true, true, false, true, true, true, true}));

    // Stored dates reach the schedule as the controller's whole days within its calendar.
    program.DateStart = 86400 + 3600;
    program.DateEnd = std::numeric_limits<qint64>::max();
    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(frame.schedule.dateStart, 86400);
    EXPECT_EQ(frame.schedule.dateEnd, controllerDay(std::numeric_limits<qint64>::max()));
    EXPECT_LT(frame.schedule.dateEnd, std::numeric_limits<qint64>::max() - 86400);

    // A classic border has no pattern to animate.
    program.BorderType = 1;
    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(frame.programBorder, nullptr);
}

TEST(ToolbarData, AMultiColourTextAreaBuildsAllItsPagesForThePreview)
{
    testsupport::TestItemPlugins plugins({ItemKindToPluginType(kColorTextArea)});
    TreeFixture f;
    f.addScreen(false, 1);
    CRegion& area = placeToolbarArea(f, 0, 0, kColorTextArea, {0, 0, 32, 16});
    area.SetPageCount(3);
    area.SetCurrentPage(2);
    PreviewFrame frame;
    ASSERT_TRUE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(toolbarEvents(), QStringList{u"BuildFrameData page -1"_s});
    EXPECT_EQ(area.GetCurrentPage(), 2);
}

TEST(ToolbarData, PreviewsRefuseOverlapsAndScreensWithNothingToShow)
{
    TreeFixture f;
    f.addScreen(false, 3);
    untick(f, {{0, 0, -1}, {0, 1, -1}, {0, 2, -1}});
    placeToolbarArea(f, 0, 1, kSingleLineTextArea, {0, 0, 20, 10});
    placeToolbarArea(f, 0, 1, kSingleLineTextArea, {10, 5, 20, 10});
    PreviewFrame frame;
    std::vector<std::shared_ptr<PreviewFrame>> frames;

    // Without a screen the whole-screen preview says nothing; with no program ticked, "Noarea".
    f.view.SelectNode(nullptr);
    EXPECT_FALSE(FillScreenPreview(f.view, nullptr, frames, nullptr));
    EXPECT_FALSE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_TRUE(f.prompts.told.isEmpty());
    f.select({0, -1, -1});
    EXPECT_FALSE(FillScreenPreview(f.view, nullptr, frames, nullptr));
    EXPECT_FALSE(FillProgramPreview(f.view, nullptr, frame, nullptr)); // a screen is no program
    EXPECT_EQ(f.prompts.told, QStringList{u"Noarea"_s});

    // One record per ticked program, in order.
    f.prompts.told.clear();
    f.document.GetProgram(0, 0)->ProgramCheck = 1;
    f.document.GetProgram(0, 2)->ProgramCheck = 1;
    ASSERT_TRUE(FillScreenPreview(f.view, nullptr, frames, nullptr));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->programIndex, 0);
    EXPECT_EQ(frames[1]->programIndex, 2);

    // Overlapping areas: the program's name leads the text.
    f.document.GetProgram(0, 1)->ProgramCheck = 1;
    EXPECT_FALSE(FillScreenPreview(f.view, nullptr, frames, nullptr));
    f.select({0, 1, 1});
    EXPECT_FALSE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(f.prompts.told,
              (QStringList{u"ContainOverlappingRegions"_s, u"ContainOverlappingRegions"_s}));
    const QString name = f.view.GetNodeText({0, 1, -1});
    EXPECT_EQ(f.prompts.leads, (QStringList{name, name}));

    // Two ticked programs whose pictures fit one at a time but not together.
    f.document.GetProgram(0, 1)->ProgramCheck = 0;
    f.document.GetScreen(0)->zoom = 3;
    f.document.GetScreen(0)->width = 2048;
    f.document.GetScreen(0)->height = 2048;
    EXPECT_FALSE(FillScreenPreview(f.view, nullptr, frames, nullptr));
    EXPECT_EQ(f.prompts.told.last(), u"ScreenTooLargeToShow"_s);
    EXPECT_TRUE(frames.empty());

    // A screen too large for its planes.
    f.document.GetScreen(0)->width = 65535;
    f.document.GetScreen(0)->height = 65535;
    f.select({0, 0, -1});
    EXPECT_FALSE(FillProgramPreview(f.view, nullptr, frame, nullptr));
    EXPECT_EQ(f.prompts.told.last(), u"ScreenTooLargeToShow"_s);
}

} // namespace
