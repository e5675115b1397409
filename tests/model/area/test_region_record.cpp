#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/item/item_plugin.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/region_test_support.h"

#include <QImage>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fakeplugins::takeCalls;
using testing::ElementsAre;
using testsupport::AreaBench;
using testsupport::AreaKeys;

size_t countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}

AreaRect dotsOf(const CRegion& area)
{
    return {area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()};
}

AreaKeys rectKeys(int x, int y, int width, int height)
{
    return {{u"PointX"_s, QString::number(x)},
            {u"PointY"_s, QString::number(y)},
            {u"AreaW"_s, QString::number(width)},
            {u"AreaH"_s, QString::number(height)}};
}

// Areas with the fake plug-ins loaded by the program's host.
class AreaWithPlugins : public testing::Test
{
protected:
    void SetUp() override { takeCalls(); }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    QWidget pane;
    QWidget canvas;
};

TEST_F(AreaWithPlugins, EachKindFindsThePluginOfItsType)
{
    AreaBench bench;
    for (int kind = 1; kind <= 13; ++kind) {
        auto area = bench.create(kind);
        // Excel and temperature-humidity areas have plug-ins that are not delivered.
        const bool expected = kind != 9 && kind != 12 && kind != 13;
        EXPECT_EQ(area->GetPluginTable() != nullptr, expected) << kind;
        EXPECT_EQ(area->GetPluginTable(), host.GetPluginFunctions(ItemKindToPluginType(kind)))
            << kind;
    }

    auto text = bench.create(1);
    takeCalls();
    EXPECT_TRUE(text->BindToEditor(1));
    EXPECT_THAT(takeCalls(), ElementsAre("Scribelet LoadItem show 1"));
    EXPECT_FALSE(bench.create(9)->BindToEditor(1));
}

// A plug-in links no part of the program's model: it looks its texts up through the display
// record it is handed, and so reads the language that is loaded now.
TEST_F(AreaWithPlugins, APluginLooksItsTextsUpThroughTheRecordItIsHanded)
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    ASSERT_FALSE(table.LoadLanguage(u"English"_s).isEmpty());
    fakeplugins::FakeItemControl scribelet(u"Scribelet"_s);
    AreaBench bench;
    auto area = bench.create(1);
    EXPECT_EQ(scribelet.boundText(u"ScanRange"_s), u"<unbound>"_s);

    ASSERT_TRUE(area->BindToEditor(1));
    const QString english = scribelet.boundText(u"ScanRange"_s);
    EXPECT_EQ(english, languageText(u"ScanRange"));
    EXPECT_NE(english, u"ScanRange"_s);

    ASSERT_FALSE(table.LoadLanguage(u"简体中文"_s).isEmpty());
    EXPECT_EQ(scribelet.boundText(u"ScanRange"_s), languageText(u"ScanRange"));
    EXPECT_NE(scribelet.boundText(u"ScanRange"_s), english);
    EXPECT_EQ(scribelet.boundText(u"NoSuchKey"_s), u"NoSuchKey"_s);
    // The table is the program's one table: the tests after this one expect no language loaded.
    table.Clear();
}

TEST_F(AreaWithPlugins, SetRectTellsTheEditorAndDropsThePreviewWhenTheSizeChanges)
{
    AreaBench bench(128, 64, 3);
    fakeplugins::FakeItemControl scribelet(u"Scribelet"_s);
    scribelet.setPreview(QByteArray(4096 * 3, '\x40'));
    auto area = bench.create(1);
    host.CreateAllEditorWindows(&pane, &canvas);
    ASSERT_NE(area->RenderBitmap(false), nullptr);
    takeCalls();

    // 100 view pixels at zoom 3 are 33 dots; the editor reads the block before SetRect returns.
    EXPECT_TRUE(area->SetRect(0, 0, 100, 48));
    EXPECT_EQ(area->GetWidth(), 33);
    EXPECT_THAT(takeCalls(), ElementsAre("Scribelet RectChanged"));
    ASSERT_NE(area->RenderBitmap(false), nullptr);
    EXPECT_EQ(area->RenderBitmap(false)->size(), QSize(99, 48));
    EXPECT_EQ(countOf(takeCalls(), "Scribelet RenderPreview 1"), 1u);

    // Moved only: the picture stays.
    EXPECT_FALSE(area->SetRect(30, 30, 99, 48));
    EXPECT_EQ(area->GetX(), 10);
    area->RenderBitmap(false);
    EXPECT_THAT(takeCalls(), ElementsAre("Scribelet RectChanged"));
}

TEST_F(AreaWithPlugins, ThePreviewIsDrawnFromThePluginsPixelRowsInsideTheOwnBorder)
{
    AreaBench bench(64, 32, 1);
    fakeplugins::FakeItemControl scribelet(u"Scribelet"_s);
    // 16 x 8 dots with a 1-dot border of its own: six rows of 14 pixels, each padded to 44 bytes.
    AreaKeys keys = rectKeys(0, 0, 16, 8);
    keys.emplace_back(u"BorderType"_s, u"1"_s);
    keys.emplace_back(u"WidthMagic"_s, u"1"_s);
    auto area = bench.load(1, keys);
    QByteArray rows;
    for (int row = 0; row < 6; ++row) {
        QByteArray line;
        for (int column = 0; column < 14; ++column)
            line += QByteArray(1, char(row * 40)) + char(column * 10) + char(7);
        rows += line + QByteArray(2, '\xff');
    }
    scribelet.setPreview(rows.left(44 * 5 + 42)); // the last row without its padding
    area->SetCurrentPage(3);

    const QImage* picture = area->RenderBitmap(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_THAT(takeCalls(), testing::Contains("Scribelet RenderPreview 3"));
    EXPECT_EQ(picture->size(), QSize(16, 8));
    EXPECT_EQ(picture->pixel(1, 1), qRgb(0, 0, 7));
    EXPECT_EQ(picture->pixel(14, 6), qRgb(200, 130, 7));
    for (const QPoint frame :
         {QPoint(0, 0), QPoint(0, 3), QPoint(15, 3), QPoint(5, 0), QPoint(5, 7)})
        EXPECT_EQ(picture->pixel(frame), qRgb(0, 0, 0)) << frame.x() << ',' << frame.y();

    // A short answer leaves the rows it does not hold black.
    scribelet.setPreview(rows.left(44 * 2));
    picture = area->RenderBitmap(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(1, 2), qRgb(40, 0, 7));
    EXPECT_EQ(picture->pixel(1, 3), qRgb(0, 0, 0));

    // Kept once on request, drawn again afterwards; nothing without pixels.
    area->SetKeepBitmap(true);
    takeCalls();
    EXPECT_EQ(area->RenderBitmap(true), picture);
    EXPECT_TRUE(takeCalls().empty());
    scribelet.setPreview(QByteArray());
    EXPECT_EQ(area->RenderBitmap(true), nullptr);
    EXPECT_EQ(bench.create(9)->RenderBitmap(true), nullptr);

    // Rows the caller hands over are drawn the same way.
    picture = area->RenderBitmapFrom(reinterpret_cast<const std::uint8_t*>(rows.constData()),
                                     rows.size());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(14, 6), qRgb(200, 130, 7));
    EXPECT_EQ(area->RenderBitmapFrom(nullptr, 0), nullptr);
}

TEST_F(AreaWithPlugins, RenderingMakesTheEditorWithTheWindowsTheViewGave)
{
    AreaBench bench;
    auto area = bench.create(4);
    area->RenderBitmap(true);
    EXPECT_EQ(host.GetEditorWindow(ItemKindToPluginType(4)), nullptr);

    host.CreateEditorWindow(&pane, &canvas, ItemKindToPluginType(1));
    area->RenderBitmap(true);
    QWidget* editor = host.GetEditorWindow(ItemKindToPluginType(4));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &pane);
}

TEST_F(AreaWithPlugins, FrameDataIsTheAreasAndGoesBackToThePluginWithIt)
{
    AreaBench bench;
    fakeplugins::FakeItemControl scribelet(u"Scribelet"_s);
    scribelet.setFrameData(64);
    auto area = bench.create(1);
    EXPECT_EQ(area->BuildFrameData(), &area->frameData());
    ASSERT_NE(area->frameData().data, nullptr);
    EXPECT_EQ(scribelet.outstandingBuffers(), 1);
    takeCalls();
    area.reset();
    EXPECT_EQ(countOf(takeCalls(), "Scribelet FreeBuffer 0"), 1u);
    EXPECT_EQ(scribelet.outstandingBuffers(), 0);
    scribelet.setFrameData(0);

    // Without a plug-in the record stays as it was.
    auto excel = bench.create(9);
    EXPECT_EQ(excel->BuildFrameData()->data, nullptr);
}

TEST(AreaRecord, PagesBackgroundAndSelection)
{
    AreaBench bench;
    auto text = bench.load(2, {{u"useBG"_s, u"257"_s},
                               {u"bgEffectIndex"_s, u"1"_s},
                               {u"bgImgIndex"_s, u"2"_s},
                               {u"bgImgColorIndex"_s, u"3"_s},
                               {u"bgSpeedIndex"_s, u"4"_s},
                               {u"bgImgCount"_s, u"5"_s}});
    EXPECT_EQ(text->GetBackgroundSettings(), QByteArray("\1\1\2\3\4\5", 6));
    text->SetPageCount(4);
    text->SetCurrentPage(2);
    EXPECT_EQ(text->GetPageCount(), 4);
    EXPECT_EQ(text->GetCurrentPage(), 2);
    text->SetSelected(7);
    EXPECT_EQ(text->IsSelected(), 1);

    auto clock = bench.create(5);
    clock->SetPageCount(4);
    EXPECT_EQ(clock->GetPageCount(), 1);
    EXPECT_TRUE(clock->GetBackgroundSettings().isEmpty());
    EXPECT_EQ(bench.create(13)->GetCurrentPage(), 1);
}

TEST(AreaRecord, NormalizingKeepsTheAreaInsideTheProgramBorder)
{
    struct Case
    {
        const char* name;
        int borderType;
        AreaRect start;
        AreaRect expected;
        bool changed;
    };
    const Case cases[] = {
        {"at the corner", 2, {0, 0, 32, 16}, {10, 10, 32, 16}, true},
        {"too wide", 2, {0, 0, 60, 16}, {10, 10, 44, 16}, true},
        {"past the right edge", 2, {30, 10, 32, 12}, {22, 10, 32, 12}, true},
        {"too high", 2, {10, 10, 20, 40}, {10, 10, 20, 28}, true},
        {"inside", 2, {10, 10, 20, 12}, {10, 10, 20, 12}, false},
        // The classic border keeps areas away from the edges too.
        {"classic border", 1, {0, 0, 32, 16}, {10, 10, 32, 16}, true},
        {"no border", 0, {0, 0, 32, 16}, {0, 0, 32, 16}, false},
    };
    for (const Case& c : cases) {
        AreaBench bench(64, 48, 1);
        bench.program->BorderType = c.borderType;
        bench.program->WidthMagic = 10;
        auto area = bench.create(1);
        area->SetRect(c.start.x, c.start.y, c.start.width, c.start.height);
        EXPECT_EQ(area->NormalizeGeometry(), c.changed) << c.name;
        EXPECT_EQ(dotsOf(*area), c.expected) << c.name;
        EXPECT_EQ(area->context().nBorderWidth, c.borderType ? 10 : 0) << c.name;
    }
}

TEST(AreaRecord, AlignmentCommands)
{
    const std::pair<int, AreaRect> cases[] = {
        {0, {2, 5, 20, 10}},  {1, {42, 5, 20, 10}}, {2, {7, 2, 20, 10}},
        {3, {7, 20, 20, 10}}, {4, {2, 2, 60, 28}},  {5, {7, 5, 20, 10}},
    };
    for (const auto& [mode, expected] : cases) {
        AreaBench bench(64, 32, 1);
        bench.program->BorderType = 2;
        bench.program->WidthMagic = 2;
        auto area = bench.create(1);
        area->SetRect(7, 5, 20, 10);
        area->ResetGeometry(mode);
        EXPECT_EQ(dotsOf(*area), expected) << mode;
    }
}

// A screen narrower or lower than its program's border margins leaves its areas no room there:
// along such a side an area keeps one dot at the screen's edge, however it got its size.
TEST(AreaRecord, AnAreaIsNeverSmallerThanOneDot)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        std::function<void(CRegion&)> change;
        AreaRect expected;
    };
    const Case cases[] = {
        // Loading cuts an area at the right and bottom margin only.
        {"loaded, lower than the margin", 8, 4, [](CRegion&) {}, {0, 0, 2, 1}},
        {"loaded, narrower and lower", 4, 4, [](CRegion&) {}, {0, 0, 1, 1}},
        {"normalized", 8, 4, [](CRegion& area) { area.NormalizeGeometry(); }, {0, 0, 1, 1}},
        {"filling the screen", 20, 4, [](CRegion& area) { area.ResetGeometry(4); }, {6, 0, 8, 1}},
        {"set smaller than a dot at zoom 3",
         64,
         32,
         [](CRegion& area) { area.SetRect(30, 30, 2, 0); },
         {10, 10, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaBench bench(c.width, c.height, 3);
        bench.program->BorderType = 2;
        bench.program->WidthMagic = 6;
        auto area = bench.load(kSingleLineTextArea, rectKeys(0, 0, 32, 16));
        c.change(*area);
        EXPECT_EQ(dotsOf(*area), c.expected);
        // What is stored is what the area keeps.
        area->SaveToNode();
        EXPECT_EQ(area->node()->GetAttribute(u"AreaW"_s), QString::number(c.expected.width));
        EXPECT_EQ(area->node()->GetAttribute(u"AreaH"_s), QString::number(c.expected.height));
    }
}

// A cross-shaped screen of 128 x 128 dots: the top part (32, 0, 64, 32), the centre part (0, 32,
// 128, 64) and the down part (32, 96, 64, 32), with a program border of 2 dots.
struct CrossBench : AreaBench
{
    explicit CrossBench(int programFlag = 0)
        : AreaBench(128, 128, 1)
    {
        screen->screenType = 1;
        screen->crossTopX = 32;
        screen->crossTopWidth = 64;
        screen->crossTopHeight = 32;
        screen->crossCenterY = 32;
        screen->crossCenterWidth = 128;
        screen->crossCenterHeight = 64;
        screen->crossBottomX = 32;
        screen->crossBottomY = 96;
        screen->crossBottomWidth = 64;
        screen->crossBottomHeight = 32;
        program->BorderType = 2;
        program->WidthMagic = 2;
        program->nProgramFlag = programFlag;
    }

    std::unique_ptr<CRegion> at(const AreaRect& dots)
    {
        auto area = create(1);
        area->SetRect(dots.x, dots.y, dots.width, dots.height);
        return area;
    }
};

TEST(AreaRecord, NormalizingOnACrossShapedScreenKeepsOffTheDeadCorners)
{
    struct Case
    {
        const char* name;
        AreaRect start;
        AreaRect expected;
    };
    const Case cases[] = {
        {"inside the top part", {40, 4, 20, 10}, {40, 4, 20, 10}},
        {"inside the centre part", {4, 40, 32, 16}, {4, 40, 32, 16}},
        {"one dot into the top-left corner", {33, 2, 20, 16}, {34, 2, 20, 16}},
        {"one dot into the down-right corner", {96, 80, 20, 15}, {96, 79, 20, 15}},
        {"deep in the top-left corner", {2, 2, 32, 16}, {34, 2, 60, 32}},
        {"from the centre into the down-left corner", {2, 40, 40, 70}, {2, 34, 124, 60}},
        {"deep in the down-right corner", {100, 100, 20, 20}, {34, 94, 60, 32}},
    };
    for (const Case& c : cases) {
        CrossBench bench;
        auto area = bench.at(c.start);
        EXPECT_EQ(area->NormalizeGeometry(), !(c.start == c.expected)) << c.name;
        EXPECT_EQ(dotsOf(*area), c.expected) << c.name;
    }

    // A program that holds a single area may cover the corners.
    CrossBench single(1);
    auto area = single.at({2, 2, 124, 124});
    EXPECT_FALSE(area->NormalizeGeometry());
}

TEST(AreaRecord, FittingInsideACrossShapedScreen)
{
    CrossBench bench;
    auto corner = bench.at({2, 2, 32, 16});
    auto centre = bench.at({4, 40, 32, 16});
    EXPECT_EQ(corner->FitInsideScreen(), 0);
    centre->FitInsideScreen();
    EXPECT_EQ(dotsOf(*corner), (AreaRect{2, 34, 124, 60})); // the centre part less the border
    EXPECT_EQ(dotsOf(*centre), (AreaRect{4, 40, 32, 16}));

    CrossBench single(1);
    auto outside = single.at({100, 100, 40, 40});
    auto inside = single.at({2, 2, 124, 124});
    outside->FitInsideScreen();
    inside->FitInsideScreen();
    EXPECT_EQ(dotsOf(*outside), (AreaRect{2, 2, 124, 124}));
    EXPECT_EQ(dotsOf(*inside), (AreaRect{2, 2, 124, 124}));

    AreaBench plain(64, 32, 1);
    auto area = plain.create(1);
    area->SetRect(60, 0, 32, 16);
    area->FitInsideScreen();
    EXPECT_EQ(area->GetX(), 60);
}

} // namespace
