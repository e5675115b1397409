// What the clock-family areas share: every key read and written back under its own name, the
// byte blobs in buffers of the kind's plug-in, and stored values kept when the plug-in is missing.

#include "model/project/program.h"
#include "model/tree/attribute_node.h"
#include "plugin-api/item/item_params_clock.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/area_keys_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fakeplugins::takeCalls;
using testsupport::AreaBench;
using testsupport::AreaKeys;
using testsupport::blockOf;

AreaKeys operator+(AreaKeys first, const AreaKeys& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The ten border keys with values other than their defaults, each within its range.
AreaKeys borderKeys(const QString& suffix)
{
    const char* names[] = {"BorderType",       "TypeMagic",          "SpeedMagic",
                           "EffectMagic",      "IndexPurityMagic",   "ColorPurityMagic",
                           "IndexMotleyMagic", "IndexTricolorMagic", "WidthMagic",
                           "LengthMagic"};
    const int values[] = {1, 2, 50, 3, 4, 5, 6, 7, 2, 8};
    AreaKeys keys;
    for (int i = 0; i < 10; ++i)
        keys.emplace_back(QString::fromLatin1(names[i]) + suffix, QString::number(values[i]));
    return keys;
}

AreaKeys rectKeys(const QString& suffix)
{
    return {{u"PointX"_s + suffix, u"4"_s},
            {u"PointY"_s + suffix, u"5"_s},
            {u"AreaW"_s + suffix, u"40"_s},
            {u"AreaH"_s + suffix, u"20"_s}};
}

// The tick state, the custom border pattern and the background.
AreaKeys commonKeys(const QString& borderDataSuffix)
{
    return {{u"bIsSelect"_s, u"1"_s},
            {u"CustomerBorderData"_s + borderDataSuffix, u"001002"_s},
            {u"CustomerBorderDataLength"_s + borderDataSuffix, u"2"_s},
            {u"useBG"_s, u"0"_s},
            {u"bgEffectIndex"_s, u"1"_s},
            {u"bgImgIndex"_s, u"2"_s},
            {u"bgImgColorIndex"_s, u"3"_s},
            {u"bgImgCount"_s, u"4"_s},
            {u"bgSpeedIndex"_s, u"5"_s}};
}

// Every key each kind's saver writes, with values other than the defaults.
struct KindKeys
{
    int kind;
    AreaKeys keys;
};

std::vector<KindKeys> everyKey()
{
    return {
        {4, borderKeys(u"_timer"_s) + rectKeys({}) + commonKeys({}) +
                AreaKeys{{u"ShowMode"_s, u"3"_s},
                         {u"LineSpace"_s, u"-2"_s},
                         {u"Local"_s, u"1"_s},
                         {u"ShowDate"_s, u"0"_s},
                         {u"DateStyle"_s, u"4"_s},
                         {u"ShowWeek"_s, u"0"_s},
                         {u"WeekStyle"_s, u"1"_s},
                         {u"ShowTime"_s, u"0"_s},
                         {u"TimeStyle"_s, u"5"_s},
                         {u"DateFontClr"_s, u"1"_s},
                         {u"WeekFontClr"_s, u"2"_s},
                         {u"TimeFontClr"_s, u"3"_s},
                         {u"DiffHour"_s, u"-5"_s},
                         {u"DiffMin"_s, u"30"_s},
                         {u"strFontType"_s, u"Clock Face"_s},
                         {u"FontSize"_s, u"12"_s},
                         {u"nBlod_Timer"_s, u"1"_s},
                         {u"nItalic_Timer"_s, u"1"_s},
                         {u"Underline_Timer"_s, u"1"_s}}},
        {5, borderKeys(u"_Dial"_s) + rectKeys(u"_Dial"_s) + commonKeys(u"_Dial"_s) +
                AreaKeys{{u"HourRadisu_Dial"_s, u"9"_s},
                         {u"MinuteRadius_Dial"_s, u"8"_s},
                         {u"HourWidth_Dial"_s, u"7"_s},
                         {u"MinuteWidth_Dial"_s, u"6"_s},
                         {u"SecodeWidth_Dial"_s, u"5"_s},
                         {u"HourRadiusClr_Dial"_s, u"1"_s},
                         {u"SecondRadiusClr_Dial"_s, u"2"_s},
                         {u"HourWidthClr_Dial"_s, u"3"_s},
                         {u"MinuteWidthClr_Dial"_s, u"4"_s},
                         {u"SecondClr_Dial"_s, u"5"_s},
                         {u"HOURDIFF_Dial"_s, u"-24"_s},
                         {u"MINUTEDIFF_Dial"_s, u"59"_s},
                         {u"DIALMODE_Dial"_s, u"100"_s},
                         {u"BackX_Dial"_s, u"-4096"_s},
                         {u"BackY_Dial"_s, u"4096"_s},
                         {u"FontSize_Dial"_s, u"255"_s},
                         {u"FontType_Dial"_s, u"Dial Face"_s},
                         {u"Week_Dial"_s, u"200"_s},
                         {u"Week_CLR_Dial"_s, u"6"_s},
                         {u"YearClr_Dial"_s, u"7"_s},
                         {u"DialClr_Dial"_s, u"1"_s},
                         {u"DialClrEx_Dial"_s, u"2"_s},
                         {u"WeekFontSize_Dial"_s, u"11"_s},
                         {u"YearFontSize_Dial"_s, u"13"_s},
                         {u"WeekFontType_Dial"_s, u"Week Face"_s},
                         {u"YearFontType_Dial"_s, u"Year Face"_s},
                         {u"nBold_Dial"_s, u"127"_s},
                         {u"nUnderline_Dial"_s, u"1"_s},
                         {u"nUearType_Dial"_s, u"4"_s},
                         {u"nWeekType_Dial"_s, u"1"_s},
                         {u"nYearType_Dial"_s, u"2"_s},
                         {u"nWeekPosX_Dial"_s, u"-3"_s},
                         {u"nYearPosX_Dial"_s, u"3"_s},
                         {u"nWeekPosY_Dial"_s, u"-7"_s},
                         {u"nYearPosY_Dial"_s, u"7"_s},
                         {u"HF_PATH_Dial"_s, u"page.hf"_s},
                         {u"Back_Text_Dial"_s, u"072105"_s},
                         {u"VAlign_Dial"_s, u"3"_s}}},
        {6, borderKeys(u"_timing"_s) + rectKeys(u"_timing"_s) + commonKeys({}) +
                AreaKeys{{u"Show_Mode_Tinming"_s, u"3"_s},
                         {u"Language_Tinming"_s, u"1"_s},
                         {u"Taraget_timing"_s, u"4102444800"_s}, // 2100-01-01 UTC
                         {u"strFont_timing"_s, u"Count Face"_s},
                         {u"FontSize_timing"_s, u"12"_s},
                         {u"UnitClr_timing"_s, u"1"_s},
                         {u"FontClr_timing"_s, u"2"_s},
                         {u"TimingMode_timing"_s, u"1"_s},
                         {u"FontX_timing"_s, u"65535"_s},
                         {u"FontY_timing"_s, u"7"_s},
                         {u"BackX_timing"_s, u"8"_s},
                         {u"BackY_timing"_s, u"9"_s},
                         {u"nYear"_s, u"2100"_s},
                         {u"nMonth"_s, u"1"_s},
                         {u"nDay"_s, u"1"_s},
                         {u"nHour"_s, u"0"_s},
                         {u"nMin"_s, u"0"_s},
                         {u"nSec"_s, u"0"_s},
                         {u"Back_Text_timing"_s, u"072105"_s},
                         {u"Cumulative_timing"_s, u"0"_s},
                         {u"VAlign_timing"_s, u"2"_s}}},
        {7, borderKeys(u"_Temp"_s) + rectKeys({}) + commonKeys({}) +
                AreaKeys{{u"UnitType"_s, u"1"_s},
                         {u"UnitClr"_s, u"2"_s},
                         {u"LeveX"_s, u"3"_s},
                         {u"VertY"_s, u"4"_s},
                         {u"FontSize"_s, u"14"_s},
                         {u"FontType"_s, u"Temp Face"_s},
                         {u"FontClr"_s, u"5"_s},
                         {u"BackX"_s, u"6"_s},
                         {u"BackY"_s, u"7"_s},
                         {u"TemperatureCorrection"_s, u"-3"_s},
                         {u"Back_Text_Temp"_s, u"072105"_s},
                         {u"VAlign_Temp"_s, u"2"_s}}},
        {11, borderKeys({}) + rectKeys({}) + commonKeys({}) +
                 AreaKeys{{u"text"_s, u"Spring"_s},
                          {u"useText"_s, u"1"_s},
                          {u"useTiangan"_s, u"1"_s},
                          {u"useJieqi"_s, u"1"_s},
                          {u"useNongli"_s, u"0"_s},
                          {u"nJieqiColor"_s, u"1"_s},
                          {u"nTianganColor"_s, u"2"_s},
                          {u"nNongliColor"_s, u"3"_s},
                          {u"nTextColor"_s, u"4"_s},
                          {u"fontName"_s, u"Calendar Face"_s},
                          {u"nFontSize"_s, u"300"_s},
                          {u"bUnderline"_s, u"1"_s},
                          {u"bItalic"_s, u"1"_s},
                          {u"bBold"_s, u"1"_s},
                          {u"nShowType"_s, u"100"_s},
                          {u"nLanguage"_s, u"2"_s},
                          {u"useJieri"_s, u"1"_s},
                          {u"Path"_s, u""_s}}},
        {12, borderKeys({}) + rectKeys({}) + commonKeys({}) +
                 AreaKeys{{u"nModuleType"_s, u"3"_s},
                          {u"nShowType"_s, u"2"_s},
                          {u"strTemp"_s, u"T"_s},
                          {u"strRH"_s, u"H"_s},
                          {u"nstrTempColorIndex"_s, u"1"_s},
                          {u"nstrTempNumColorIndex"_s, u"2"_s},
                          {u"nstrRHColorIndex"_s, u"3"_s},
                          {u"nstrRHnumColorIndex"_s, u"4"_s},
                          {u"nTempCharColorIndex"_s, u"5"_s},
                          {u"nRHCharColorIndex"_s, u"6"_s},
                          {u"strFont"_s, u"Sensor Face"_s},
                          {u"nFontSize"_s, u"16"_s},
                          {u"nTempOffset"_s, u"-1"_s},
                          {u"nRHOffset"_s, u"-2"_s},
                          {u"bUseTemp"_s, u"0"_s},
                          {u"bUseRH"_s, u"0"_s},
                          {u"nTempCharIndex"_s, u"7"_s},
                          {u"nRHCharIndex"_s, u"8"_s},
                          {u"nTempOffsetx"_s, u"9"_s},
                          {u"nTempOffsety"_s, u"10"_s},
                          {u"nRhOffsetx"_s, u"11"_s},
                          {u"nRhOffsety"_s, u"20"_s}}},
    };
}

// A value read under a wrong key, or written under another one, changes what the node holds.
TEST(ClockFamilyAreas, EveryKeyIsWrittenBackAsRead)
{
    CItemPluginHost host(fakeplugins::pluginFolder());
    for (const KindKeys& kind : everyKey()) {
        AreaBench bench(128, 64, 1);
        EXPECT_EQ(testsupport::resaved(bench, kind.kind, kind.keys), testsupport::sorted(kind.keys))
            << kind.kind;
    }
}

TEST(ClockFamilyAreas, WithoutTheirPluginsStoredBlobsAndPluginKeysStay)
{
    for (const KindKeys& kind : everyKey()) {
        AreaBench bench(128, 64, 1);
        auto area = bench.load(kind.kind, kind.keys);
        EXPECT_EQ(area->GetPluginTable(), nullptr);
        EXPECT_TRUE(area->params()->imageFields().customBorderData.isEmpty()) << kind.kind;
        area->SaveToNode();
        EXPECT_EQ(testsupport::keysOf(*area->node()), testsupport::sorted(kind.keys)) << kind.kind;
    }
}

// The kinds with a fixed text made in the text editor: where a test finds their blobs.
struct FixedTextKind
{
    int kind;
    QString plugin;
    QString textKey;
    QString borderKey;
    // The fixed text and its length; the border pattern.
    std::function<std::pair<const std::uint8_t*, int>(CRegion&)> text;
    std::function<const std::uint8_t*(CRegion&)> border;
};

template<class Block>
FixedTextKind fixedTextKind(int kind, const QString& plugin, const QString& textKey,
                            const QString& borderKey, std::uint8_t* Block::*text)
{
    return {kind,
            plugin,
            textKey,
            borderKey,
            [text](CRegion& area) {
                const Block& p = blockOf<Block>(area);
                return std::pair<const std::uint8_t*, int>(p.*text, p.fixedTextLength);
            },
            [](CRegion& area) -> const std::uint8_t* {
                return blockOf<Block>(area).border.CustomerBorderData;
            }};
}

TEST(ClockFamilyAreas, BlobsLiveInBuffersOfTheKindsPlugin)
{
    CItemPluginHost host(fakeplugins::pluginFolder());
    const FixedTextKind kinds[] = {
        fixedTextKind(5, u"Dial"_s, u"Back_Text_Dial"_s, u"CustomerBorderData_Dial"_s,
                      &DialItemParams::Back_Text_Dial),
        fixedTextKind(6, u"Timing"_s, u"Back_Text_timing"_s, u"CustomerBorderData"_s,
                      &TimingItemParams::Back_Text_timing),
        fixedTextKind(7, u"Temp"_s, u"Back_Text_Temp"_s, u"CustomerBorderData"_s,
                      &TempItemParams::Back_Text_Temp),
    };
    for (const FixedTextKind& kind : kinds) {
        const std::string name = kind.plugin.toStdString();
        fakeplugins::FakeItemControl plugin(kind.plugin);
        AreaBench bench(128, 64, 1);
        takeCalls();
        // 7 characters make 2 bytes; the fixed text goes to the editor library's allocator, the
        // border pattern to the border plug-in's.
        auto area =
            bench.load(kind.kind, {{kind.textKey, u"0721050"_s}, {kind.borderKey, u"255"_s}});
        const auto [text, length] = kind.text(*area);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(length, 2) << name;
        EXPECT_EQ(text[1], 105) << name;
        ASSERT_NE(kind.border(*area), nullptr) << name;
        EXPECT_EQ(kind.border(*area)[0], 255) << name;
        EXPECT_THAT(takeCalls(),
                    testing::ElementsAre(name + " AllocBuffer 2 1", name + " AllocBuffer 1 2"));

        // Loading again frees the buffers of the first load.
        area->LoadFromNode(*area->node(), true);
        EXPECT_EQ(plugin.outstandingBuffers(), 0) << name;
        EXPECT_EQ(kind.text(*area).first, nullptr) << name;

        area->LoadFromNode(*area->node(), false);
        takeCalls();
        area.reset();
        EXPECT_THAT(takeCalls(),
                    testing::ElementsAre(name + " LoadItem unbind", name + " FreeBuffer 1",
                                         name + " FreeBuffer 2"));
        EXPECT_EQ(plugin.outstandingBuffers(), 0) << name;
    }
}

} // namespace
