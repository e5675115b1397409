// The temperature (kind 7) and temperature-humidity (kind 12) areas.

#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_params_sensor.h"
#include "tests/model/area/area_keys_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::AreaBench;
using testsupport::blockOf;

TEST(TemperatureArea, NewAreaUsesTheProgramsFont)
{
    AreaBench bench;
    auto area = bench.create(7);
    const TempItemParams& p = blockOf<TempItemParams>(*area);
    EXPECT_EQ(p.FontType, u"LX_Font");
    EXPECT_EQ(p.FontSize, 9);
    EXPECT_EQ(p.border.SpeedMagic, 9);
    EXPECT_EQ(p.background.useBG, 1);
    EXPECT_EQ(nodeText(*area->node(), u"SpeedMagic_Temp"_s), u"9");
    EXPECT_EQ(nodeText(*area->node(), u"FontType"_s), u"LX_Font");
}

TEST(TemperatureArea, ANegativeCorrectionIsKept)
{
    AreaBench bench;
    auto area = bench.load(7, {{u"TemperatureCorrection"_s, u"-3"_s}});
    EXPECT_EQ(blockOf<TempItemParams>(*area).TemperatureCorrection, -3);
    area->SaveToNode();
    EXPECT_EQ(nodeText(*area->node(), u"TemperatureCorrection"_s), u"-3");
}

TEST(SensorArea, NewAreaTakesItsCaptionsFromTheLanguageTable)
{
    AreaBench bench;
    {
        // No text for the keys: the keys themselves.
        auto area = bench.create(12);
        const SensorItemParams& p = blockOf<SensorItemParams>(*area);
        EXPECT_EQ(p.strTemp, u"Temp");
        EXPECT_EQ(p.strRH, u"Humidity");
        EXPECT_EQ(p.strFont, u"LX_Font");
        EXPECT_EQ(p.nFontSize, 12);
        EXPECT_EQ(p.nRhOffsety, 14);
        EXPECT_EQ(p.nModuleType, 2);
        EXPECT_EQ(p.nShowType, 1);
        EXPECT_EQ(p.bUseTemp, 1);
        EXPECT_EQ(p.bUseRH, 1);
        EXPECT_EQ(nodeText(*area->node(), u"strTemp"_s), u"Temp");
    }
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    ASSERT_FALSE(table.LoadLanguage(u"简体中文"_s).isEmpty());
    auto area = bench.create(12);
    table.Clear();
    EXPECT_EQ(blockOf<SensorItemParams>(*area).strTemp, u"温度");
    EXPECT_EQ(blockOf<SensorItemParams>(*area).strRH, u"湿度");

    // A stored area keeps its captions and offsets whatever the font size.
    auto stored = bench.load(
        12, {{u"strTemp"_s, u"T"_s}, {u"nFontSize"_s, u"20"_s}, {u"nRhOffsety"_s, u"9"_s}});
    EXPECT_EQ(blockOf<SensorItemParams>(*stored).strTemp, u"T");
    EXPECT_EQ(blockOf<SensorItemParams>(*stored).nRhOffsety, 9);
}

} // namespace
