#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_flash.h"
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

FlashItemParams& flashOf(CRegion& area)
{
    return *static_cast<FlashItemParams*>(area.GetParamBlock());
}

TEST(FlashArea, NewAreaHasItsDefaultsAndWritesEveryKey)
{
    AreaBench bench;
    auto area = bench.create(10);
    const FlashItemParams& p = flashOf(*area);
    EXPECT_EQ(QString::fromUtf16(p.Path), u"");
    EXPECT_EQ(p.nIndexFPS, 2);
    EXPECT_EQ(p.nIndexFrameCount, 4);
    EXPECT_EQ(p.nRecordTime, 2);
    EXPECT_EQ(p.ScanValueR, 127);
    EXPECT_EQ(p.ScanValueB, 127);
    EXPECT_EQ(p.background.useBG, 1);
    // A new area's entry speed does not follow its frame-rate index.
    EXPECT_EQ(p.dispSpeed, 111);
    EXPECT_EQ(p.clearEffect, 201);
    EXPECT_EQ(p.clearSpeed, 1);
    EXPECT_EQ(p.dwellTime, 0);
    EXPECT_EQ(area->GetPageCount(), 1);

    // The effects, the dwell time and the pages are not stored.
    EXPECT_EQ(keyNamesOf(*area->node()),
              keySet(u"PointX PointY AreaW AreaH Path ScanValueR ScanValueG ScanValueB "
                     u"BorderType TypeMagic SpeedMagic EffectMagic IndexPurityMagic "
                     u"ColorPurityMagic IndexMotleyMagic IndexTricolorMagic WidthMagic "
                     u"LengthMagic bIsSelect nIndexFPS nIndexFrameCount bRecord nRecordTime useBG "
                     u"bgEffectIndex bgImgIndex bgImgColorIndex bgImgCount bgSpeedIndex"_s));
}

TEST(FlashArea, TheEntrySpeedFollowsTheFrameRateIndex)
{
    struct Case
    {
        const char* fpsIndex;
        int expectedIndex;
        int expectedSpeed;
    };
    const Case cases[] = {
        // 1000, 500, 333 and 250 are beyond the speed's range.
        {"0", 0, 15},
        {"1", 1, 15},
        {"2", 2, 15},
        {"3", 3, 15},
        {"4", 4, 200},
        {"9", 9, 100},
        // An index outside the list is reset before it divides.
        {"-1", 2, 15},
        {"10", 2, 15},
        {"-2147483648", 2, 15},
    };
    for (const Case& c : cases) {
        AreaBench bench;
        auto area = bench.load(10, {{u"nIndexFPS"_s, QLatin1String(c.fpsIndex)}});
        EXPECT_EQ(flashOf(*area).nIndexFPS, c.expectedIndex) << c.fpsIndex;
        EXPECT_EQ(flashOf(*area).dispSpeed, c.expectedSpeed) << c.fpsIndex;
    }
}

TEST(FlashArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    const LoadCase<FlashItemParams> cases[] = {
        {"frame count 25",
         {{u"nIndexFrameCount"_s, u"25"_s}},
         [](auto& p) { return p.nIndexFrameCount; },
         4},
        {"frame count 19",
         {{u"nIndexFrameCount"_s, u"19"_s}},
         [](auto& p) { return p.nIndexFrameCount; },
         19},
        {"record time 16", {{u"nRecordTime"_s, u"16"_s}}, [](auto& p) { return p.nRecordTime; }, 2},
        {"blue 300", {{u"ScanValueB"_s, u"300"_s}}, [](auto& p) { return p.ScanValueB; }, 127},
        {"red missing", {}, [](auto& p) { return p.ScanValueR; }, 0},
        {"exit speed", {}, [](auto& p) { return p.clearSpeed; }, 1},
        {"dwell", {}, [](auto& p) { return p.dwellTime; }, 0},
        {"recording 2 is a flag", {{u"bRecord"_s, u"2"_s}}, [](auto& p) { return p.bRecord; }, 1},
        {"ticked -1 is a flag",
         {{u"bIsSelect"_s, u"-1"_s}},
         [](auto& p) { return p.bIsSelect; },
         1},
        {"background 0", {{u"useBG"_s, u"0"_s}}, [](auto& p) { return p.background.useBG; }, 0},
        {"image count keeps its low byte",
         {{u"bgImgCount"_s, u"257"_s}},
         [](auto& p) { return p.background.bgImgCount; },
         1},
        {"height 4", {{u"AreaH"_s, u"4"_s}}, [](auto& p) { return p.rect.AreaH; }, 16},
    };
    expectLoadedFields<FlashItemParams>(10, cases);

    AreaBench bench;
    auto area = bench.load(10, {{u"Path"_s, QString(300, u'm')}});
    EXPECT_EQ(QString::fromUtf16(flashOf(*area).Path), QString(259, u'm'));
}

TEST(FlashArea, TheBlockCarriesTheControllersMemoryAndKeepsItOverALoad)
{
    AreaBench bench;
    auto area = bench.create(10);
    bench.screen->programMemory = 1;
    EXPECT_EQ(flashOf(*area).memoryLimit, 8388608);
    bench.screen->programMemory = 0;
    area->LoadFromNode(*area->node(), false);
    EXPECT_EQ(static_cast<FlashItemParams*>(area->params()->block())->memoryLimit, 8388608);
    EXPECT_EQ(flashOf(*area).memoryLimit, 2097152);
}

// With the Flash plug-in loaded.
class FlashAreaWithPlugin : public testing::Test
{
protected:
    void SetUp() override { takeCalls(); }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    fakeplugins::FakeItemControl reelpane{u"Reelpane"_s};
    AreaBench bench{128, 32, 1};
};

TEST_F(FlashAreaWithPlugin, EveryStoredValueReadsAndSavesBack)
{
    const AreaKeys keys = withSampleBorderAndBackground({
        {u"PointX"_s, u"4"_s},
        {u"PointY"_s, u"5"_s},
        {u"AreaW"_s, u"64"_s},
        {u"AreaH"_s, u"20"_s},
        {u"Path"_s, u"/movies/intro.swf"_s},
        {u"ScanValueR"_s, u"1"_s},
        {u"ScanValueG"_s, u"2"_s},
        {u"ScanValueB"_s, u"3"_s},
        {u"bIsSelect"_s, u"1"_s},
        {u"nIndexFPS"_s, u"7"_s},
        {u"nIndexFrameCount"_s, u"12"_s},
        {u"bRecord"_s, u"1"_s},
        {u"nRecordTime"_s, u"13"_s},
        {u"CustomerBorderData"_s, u"001002003004"_s},
        {u"CustomerBorderDataLength"_s, u"4"_s},
    });
    auto area = bench.load(10, keys);
    const FlashItemParams& p = flashOf(*area);
    EXPECT_EQ(p.dispSpeed, 125);
    ASSERT_NE(p.border.CustomerBorderData, nullptr);
    EXPECT_EQ(p.border.CustomerBorderDataLength, 4);
    EXPECT_EQ(p.border.CustomerBorderData[3], 4);
    EXPECT_THAT(takeCalls(), testing::ElementsAre("Reelpane AllocBuffer 4 2"));

    EXPECT_EQ(savedOverSpoiltKeys(*area, keys), attributeMap(keys));

    area.reset();
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Reelpane LoadItem unbind", "Reelpane FreeBuffer 2"));
    EXPECT_EQ(reelpane.outstandingBuffers(), 0);
}

} // namespace
