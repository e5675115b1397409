#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_colortext.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/area_block_support.h"
#include "tests/model/area/region_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fakeplugins::takeCalls;
using namespace testsupport;

const ColorTextItemParams& colorTextOf(CRegion& area)
{
    return blockOf<ColorTextItemParams>(area);
}

TEST(ColorTextArea, NewAreaHasItsDefaultsAndWritesEveryKey)
{
    AreaBench bench;
    auto area = bench.create(8);
    const ColorTextItemParams& p = colorTextOf(*area);
    EXPECT_EQ(p.indexBackgroundColor, 0x7F7F7F);
    EXPECT_EQ(p.Speed, 50);
    EXPECT_EQ(p.PlayTimes, 10);
    EXPECT_EQ(p.Pages, 30);
    EXPECT_EQ(p.currentPage, 1);
    EXPECT_EQ(p.VAlign, 0);
    EXPECT_EQ(p.background.useBG, 1);
    EXPECT_EQ(p.rect.AreaW, 32);
    EXPECT_EQ(area->GetPageCount(), 30);

    // Without the plug-in the blob keys are left to it; these are all the others.
    EXPECT_EQ(keyNamesOf(*area->node()),
              keySet(u"BorderType TypeMagic SpeedMagic EffectMagic IndexPurityMagic "
                     u"ColorPurityMagic IndexMotleyMagic IndexTricolorMagic WidthMagic "
                     u"LengthMagic PointX PointY AreaW AreaH VAlign Hollow Stroke StrokeColor "
                     u"BackgroundColor indexBackgroundColor StretchRate VerticalPosition Effect "
                     u"Speed Delay EnablePlayTimes PlayTimes bIsSelect BackgroundColorFilter Pages "
                     u"useBG bgEffectIndex bgImgIndex bgImgColorIndex bgImgCount bgSpeedIndex"_s));
}

TEST(ColorTextArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    const auto width = [](const ColorTextItemParams& p) { return p.rect.AreaW; };
    const auto height = [](const ColorTextItemParams& p) { return p.rect.AreaH; };
    const auto pages = [](const ColorTextItemParams& p) { return p.Pages; };
    const auto colour = [](const ColorTextItemParams& p) { return p.indexBackgroundColor; };
    const auto filter = [](const ColorTextItemParams& p) { return p.BackgroundColorFilter; };
    const LoadCase<ColorTextItemParams> cases[] = {
        // Width and height go to the nearer end of their ranges.
        {"width 4", {{u"AreaW"_s, u"4"_s}}, width, 16},
        {"width 5000", {{u"AreaW"_s, u"5000"_s}, {u"PointX"_s, u"0"_s}}, width, 4096},
        {"height 5000", {{u"AreaH"_s, u"5000"_s}, {u"PointY"_s, u"0"_s}}, height, 4096},
        {"height 2", {{u"AreaH"_s, u"2"_s}}, height, 8},
        {"speed 1000", {{u"Speed"_s, u"1000"_s}}, [](auto& p) { return p.Speed; }, 50},
        {"speed 999", {{u"Speed"_s, u"999"_s}}, [](auto& p) { return p.Speed; }, 999},
        {"play times -1", {{u"PlayTimes"_s, u"-1"_s}}, [](auto& p) { return p.PlayTimes; }, 10},
        // An RGB value and a filter are any 32-bit pattern.
        {"background colour -1", {{u"indexBackgroundColor"_s, u"-1"_s}}, colour, -1},
        {"background colour missing", {}, colour, 0},
        {"filter -5", {{u"BackgroundColorFilter"_s, u"-5"_s}}, filter, -5},
        {"pages 0", {{u"Pages"_s, u"0"_s}}, pages, 30},
        {"pages missing", {}, pages, 30},
        {"pages 4097", {{u"Pages"_s, u"4097"_s}}, pages, 30},
        {"pages 7", {{u"Pages"_s, u"7"_s}}, pages, 7},
        {"stroke colour -1",
         {{u"StrokeColor"_s, u"-1"_s}},
         [](auto& p) { return p.StrokeColor; },
         0},
        {"alignment 4", {{u"VAlign"_s, u"4"_s}}, [](auto& p) { return p.VAlign; }, 0},
        {"effect 4097", {{u"Effect"_s, u"4097"_s}}, [](auto& p) { return p.Effect; }, 0},
        {"delay -1", {{u"Delay"_s, u"-1"_s}}, [](auto& p) { return p.Delay; }, 0},
        {"hollow 2", {{u"Hollow"_s, u"2"_s}}, [](auto& p) { return p.Hollow; }, 0},
        {"ticked 5 is a flag", {{u"bIsSelect"_s, u"5"_s}}, [](auto& p) { return p.bIsSelect; }, 1},
        {"background 2 is a flag",
         {{u"useBG"_s, u"2"_s}},
         [](auto& p) { return p.background.useBG; },
         1},
        {"reserved length 101",
         {{u"BorderDataLength"_s, u"101"_s}},
         [](auto& p) { return p.border.BorderDataLength; },
         0},
    };
    expectLoadedFields<ColorTextItemParams>(8, cases, 8192, 8192);
}

TEST(ColorTextArea, EveryLoadStartsAtTheFirstPageAndTheImageMayAskForAll)
{
    AreaBench bench;
    auto area = bench.load(8, {{u"Pages"_s, u"5"_s}});
    area->SetCurrentPage(3);
    area->LoadFromNode(*area->node(), false);
    EXPECT_EQ(area->GetCurrentPage(), 1);
    EXPECT_EQ(area->GetPageCount(), 5);
    // The screen image asks the plug-in for every page with -1.
    area->SetCurrentPage(-1);
    EXPECT_EQ(colorTextOf(*area).currentPage, -1);
}

TEST(ColorTextArea, WithoutItsPluginNoBlobIsReadAndTheStoredOnesStay)
{
    const AreaKeys blobs = {{u"Content"_s, u"001002"_s},
                            {u"DataLength"_s, u"2"_s},
                            {u"CustomerBorderData"_s, u"003"_s},
                            {u"CustomerBorderDataLength"_s, u"1"_s},
                            {u"BackgroundConfigFileName"_s, u"097"_s},
                            {u"BackgroundConfigFileNameLength"_s, u"1"_s},
                            {u"BackgroundSelect"_s, u"001002003004"_s},
                            {u"BackgroundSelectLength"_s, u"4"_s}};
    AreaBench bench;
    auto area = bench.load(8, blobs);
    const ColorTextItemParams& p = colorTextOf(*area);
    EXPECT_EQ(p.Content, nullptr);
    EXPECT_EQ(p.DataLength, 0);
    EXPECT_EQ(p.BackgroundSelect, nullptr);
    EXPECT_EQ(p.BackgroundSelectLength, 0);
    EXPECT_EQ(p.BackgroundConfigFileNameLength, 0);
    EXPECT_EQ(p.border.CustomerBorderDataLength, 0);

    area->SaveToNode();
    for (const auto& [key, value] : blobs)
        EXPECT_EQ(nodeText(*area->node(), key), value) << key.toStdString();
}

// With the multi-colour text plug-in loaded.
class ColorTextAreaWithPlugin : public testing::Test
{
protected:
    void SetUp() override { takeCalls(); }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    fakeplugins::FakeItemControl chromaglyph{u"Chromaglyph"_s};
    AreaBench bench{128, 32, 1};
};

TEST_F(ColorTextAreaWithPlugin, EveryStoredValueReadsAndSavesBack)
{
    const AreaKeys keys = withSampleBorderAndBackground({
        {u"PointX"_s, u"3"_s},
        {u"PointY"_s, u"1"_s},
        {u"AreaW"_s, u"100"_s},
        {u"AreaH"_s, u"20"_s},
        {u"VAlign"_s, u"2"_s},
        {u"Hollow"_s, u"1"_s},
        {u"Stroke"_s, u"1"_s},
        {u"StrokeColor"_s, u"5"_s},
        {u"BackgroundColor"_s, u"1"_s},
        {u"indexBackgroundColor"_s, u"-16711936"_s},
        {u"StretchRate"_s, u"11"_s},
        {u"VerticalPosition"_s, u"12"_s},
        {u"Effect"_s, u"13"_s},
        {u"Speed"_s, u"14"_s},
        {u"Delay"_s, u"15"_s},
        {u"EnablePlayTimes"_s, u"1"_s},
        {u"PlayTimes"_s, u"16"_s},
        {u"bIsSelect"_s, u"1"_s},
        {u"Content"_s, u"072105"_s},
        {u"DataLength"_s, u"2"_s},
        {u"CustomerBorderData"_s, u"255"_s},
        {u"CustomerBorderDataLength"_s, u"1"_s},
        {u"BackgroundConfigFileName"_s, u"097098099"_s},
        {u"BackgroundConfigFileNameLength"_s, u"3"_s},
        {u"BackgroundSelect"_s, u"00100200"_s}, // 8 characters: 2 bytes
        {u"BackgroundSelectLength"_s, u"2"_s},
        {u"BackgroundColorFilter"_s, u"-1"_s},
        {u"Pages"_s, u"9"_s},
    });
    auto area = bench.load(8, keys);
    const ColorTextItemParams& p = colorTextOf(*area);
    ASSERT_NE(p.BackgroundSelect, nullptr);
    EXPECT_EQ(p.BackgroundSelectLength, 2);
    EXPECT_EQ(p.BackgroundSelect[1], 2);
    EXPECT_EQ(p.DataLength, 2);
    EXPECT_EQ(p.BackgroundConfigFileNameLength, 3);
    EXPECT_EQ(p.border.CustomerBorderDataLength, 1);
    // Each blob from the allocator that frees it again: the border plug-in's for the pattern.
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Chromaglyph AllocBuffer 2 0", "Chromaglyph AllocBuffer 1 2",
                                     "Chromaglyph AllocBuffer 3 0", "Chromaglyph AllocBuffer 2 0"));

    AttributeMap expected = attributeMap(keys);
    expected[u"BackgroundSelect"_s] = u"001002"_s; // its whole bytes
    EXPECT_EQ(savedOverSpoiltKeys(*area, keys), expected);

    area.reset();
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Chromaglyph LoadItem unbind", "Chromaglyph FreeBuffer 0",
                                     "Chromaglyph FreeBuffer 0", "Chromaglyph FreeBuffer 0",
                                     "Chromaglyph FreeBuffer 2"));
    EXPECT_EQ(chromaglyph.outstandingBuffers(), 0);
}

TEST_F(ColorTextAreaWithPlugin, BackgroundBlobsLongerThanTheirRangesAreDroppedWhole)
{
    auto area = bench.load(8, {{u"BackgroundSelect"_s, QString(3 * 1041, u'1')},
                               {u"BackgroundConfigFileName"_s, QString(3 * 1040, u'1')}});
    const ColorTextItemParams& p = colorTextOf(*area);
    EXPECT_EQ(p.BackgroundSelect, nullptr);
    EXPECT_EQ(p.BackgroundSelectLength, 0);
    EXPECT_NE(p.BackgroundConfigFileName, nullptr);
    EXPECT_EQ(p.BackgroundConfigFileNameLength, 1040);
    EXPECT_EQ(chromaglyph.outstandingBuffers(), 1);
}

} // namespace
