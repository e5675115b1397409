// The digital clock (kind 4) and analog clock (kind 5) areas.

#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_clock.h"
#include "tests/model/area/area_keys_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using testsupport::AreaBench;
using testsupport::AreaKeys;
using testsupport::blockOf;

const TimerItemParams& clockOf(CRegion& area)
{
    return blockOf<TimerItemParams>(area);
}

const DialItemParams& dialOf(CRegion& area)
{
    return blockOf<DialItemParams>(area);
}

TEST(DigitalClockArea, NewAreaTakesItsDefaultsAndTheLanguagesWeekStyle)
{
    const std::pair<QString, int> languages[] = {{u"简体中文"_s, 0}, {u"English"_s, 2}};
    for (const auto& [language, weekStyle] : languages) {
        testsupport::ScopedLanguageName named(language);
        AreaBench bench;
        auto area = bench.create(4);
        const TimerItemParams& p = clockOf(*area);
        EXPECT_EQ(p.WeekStyle, weekStyle) << language.toStdString();
        EXPECT_EQ(p.ShowMode, 2);
        EXPECT_EQ(p.LineSpace, 1);
        EXPECT_EQ(p.ShowDate, 0);
        EXPECT_EQ(p.ShowWeek, 0);
        EXPECT_EQ(p.ShowTime, 1);
        EXPECT_EQ(p.TimeStyle, 1);
        EXPECT_EQ(p.FontSize, 9);
        EXPECT_EQ(p.strFontType, u"宋体");
        EXPECT_EQ(p.border.SpeedMagic, 9);
        EXPECT_EQ(p.background.useBG, 1);
        EXPECT_EQ(area->GetWidth(), 32);
        EXPECT_EQ(nodeText(*area->node(), u"SpeedMagic_timer"_s), u"9");
        EXPECT_FALSE(area->node()->attributes().contains(u"SpeedMagic"_s));
    }
}

TEST(DigitalClockArea, StoredValuesTakeTheirFieldsWidth)
{
    struct Case
    {
        const char* name;
        AreaKeys keys;
        std::function<int(const TimerItemParams&)> field;
        int expected;
    };
    const auto showMode = [](const TimerItemParams& p) { return p.ShowMode; };
    const Case cases[] = {
        {"show mode keeps its low byte", {{u"ShowMode"_s, u"258"_s}}, showMode, 2},
        {"a missing show mode reads as 0", {}, showMode, 0},
        {"hours behind", {{u"DiffHour"_s, u"-5"_s}}, [](auto& p) { return p.DiffHour; }, -5},
        {"font size 300", {{u"FontSize"_s, u"300"_s}}, [](auto& p) { return p.FontSize; }, 44},
        {"background is a flag",
         {{u"useBG"_s, u"5"_s}},
         [](auto& p) { return p.background.useBG; },
         1},
        {"ticked is a flag", {{u"bIsSelect"_s, u"7"_s}}, [](auto& p) { return p.bIsSelect; }, 1},
        {"border under its suffix",
         {{u"BorderType_timer"_s, u"1"_s}, {u"BorderType"_s, u"2"_s}},
         [](auto& p) { return p.border.BorderType; },
         1},
        {"border type outside its range",
         {{u"BorderType_timer"_s, u"3"_s}},
         [](auto& p) { return p.border.BorderType; },
         0},
        {"negative width", {{u"AreaW"_s, u"-40"_s}}, [](auto& p) { return p.rect.AreaW; }, 32},
    };
    for (const Case& c : cases) {
        AreaBench bench(128, 64, 1);
        auto area = bench.load(4, c.keys);
        EXPECT_EQ(c.field(clockOf(*area)), c.expected) << c.name;
    }
    AreaBench bench;
    auto area = bench.load(4, {{u"DiffHour"_s, u"-5"_s}, {u"ShowMode"_s, u"258"_s}});
    area->SaveToNode();
    EXPECT_EQ(nodeText(*area->node(), u"DiffHour"_s), u"-5");
    EXPECT_EQ(nodeText(*area->node(), u"ShowMode"_s), u"2");
}

TEST(DigitalClockArea, IsFittedIntoTheScreen)
{
    struct Case
    {
        const char* name;
        int screenWidth, screenHeight;
        AreaRect stored;
        AreaRect expected;
    };
    const Case cases[] = {
        {"cut at the right edge", 128, 64, {100, 0, 40, 16}, {100, 0, 28, 16}},
        {"past the right edge", 128, 64, {130, 0, 40, 16}, {0, 0, 128, 16}},
        {"past the bottom edge", 128, 32, {0, 40, 32, 16}, {0, 0, 32, 32}},
        {"cut at the bottom edge", 128, 32, {0, 20, 32, 16}, {0, 20, 32, 12}},
    };
    for (const Case& c : cases) {
        AreaBench bench(c.screenWidth, c.screenHeight, 1);
        auto area = bench.load(4, {{u"PointX"_s, QString::number(c.stored.x)},
                                   {u"PointY"_s, QString::number(c.stored.y)},
                                   {u"AreaW"_s, QString::number(c.stored.width)},
                                   {u"AreaH"_s, QString::number(c.stored.height)}});
        const AreaRect dots{area->GetX(), area->GetY(), area->GetWidth(), area->GetHeight()};
        EXPECT_EQ(dots, c.expected) << c.name;
    }
}

TEST(AnalogClockArea, NewAreaTakesItsDefaults)
{
    testsupport::ScopedLanguageName named(u"English"_s);
    AreaBench bench;
    bench.program->BorderType = 2;
    bench.program->WidthMagic = 3;
    auto area = bench.create(5);
    const DialItemParams& p = dialOf(*area);
    EXPECT_EQ(p.rect.PointX, 3);
    EXPECT_EQ(p.rect.PointY, 3);
    EXPECT_EQ(p.HourRadisu_Dial, 1);
    EXPECT_EQ(p.HourWidth_Dial, 2);
    EXPECT_EQ(p.MinuteWidth_Dial, 1);
    EXPECT_EQ(p.BackX_Dial, 10);
    EXPECT_EQ(p.FontSize_Dial, 9);
    EXPECT_EQ(p.WeekFontType_Dial, u"宋体");
    EXPECT_EQ(p.nUearType_Dial, 0);
    EXPECT_EQ(p.nWeekType_Dial, 2);
    EXPECT_EQ(p.nWeekPosY_Dial, 12);
    EXPECT_EQ(p.background.useBG, 1);
    // The rectangle and border keys carry the suffix, the tick state does not.
    EXPECT_EQ(nodeText(*area->node(), u"PointX_Dial"_s), u"3");
    EXPECT_EQ(nodeText(*area->node(), u"bIsSelect"_s), u"0");
}

TEST(AnalogClockArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    struct Case
    {
        const char* name;
        AreaKeys keys;
        std::function<int(const DialItemParams&)> field;
        int expected;
    };
    const auto hourDiff = [](const DialItemParams& p) { return p.HOURDIFF_Dial; };
    const auto weekPosY = [](const DialItemParams& p) { return p.nWeekPosY_Dial; };
    const Case cases[] = {
        {"30 hours ahead", {{u"HOURDIFF_Dial"_s, u"30"_s}}, hourDiff, 0},
        {"24 hours behind", {{u"HOURDIFF_Dial"_s, u"-24"_s}}, hourDiff, -24},
        {"minutes ahead",
         {{u"MINUTEDIFF_Dial"_s, u"60"_s}},
         [](auto& p) { return p.MINUTEDIFF_Dial; },
         0},
        {"fixed text far right",
         {{u"BackX_Dial"_s, u"5000"_s}},
         [](auto& p) { return p.BackX_Dial; },
         10},
        {"width 8", {{u"AreaW_Dial"_s, u"8"_s}}, [](auto& p) { return p.rect.AreaW; }, 32},
        {"hour hand radius 10",
         {{u"HourRadisu_Dial"_s, u"10"_s}},
         [](auto& p) { return p.HourRadisu_Dial; },
         1},
        {"hour hand width 266 is 10 in a byte",
         {{u"HourWidth_Dial"_s, u"266"_s}},
         [](auto& p) { return p.HourWidth_Dial; },
         2},
        {"font size 300 is 44 in a byte",
         {{u"FontSize_Dial"_s, u"300"_s}},
         [](auto& p) { return p.FontSize_Dial; },
         44},
        {"colour 8", {{u"SecondClr_Dial"_s, u"8"_s}}, [](auto& p) { return p.SecondClr_Dial; }, 0},
        {"year type 128",
         {{u"nUearType_Dial"_s, u"128"_s}},
         [](auto& p) { return p.nUearType_Dial; },
         3},
        {"week below", {{u"nWeekPosY_Dial"_s, u"4097"_s}}, weekPosY, 12},
        {"week above", {{u"nWeekPosY_Dial"_s, u"-4096"_s}}, weekPosY, -4096},
        {"alignment 4", {{u"VAlign_Dial"_s, u"4"_s}}, [](auto& p) { return p.VAlign_Dial; }, 0},
        {"border speed 101",
         {{u"SpeedMagic_Dial"_s, u"101"_s}},
         [](auto& p) { return p.border.SpeedMagic; },
         9},
        // The border's width comes before its tricolour index in this block.
        {"border width",
         {{u"WidthMagic_Dial"_s, u"4"_s}, {u"IndexTricolorMagic_Dial"_s, u"5"_s}},
         [](auto& p) { return p.border.WidthMagic * 10 + p.border.IndexTricolorMagic; },
         45},
    };
    for (const Case& c : cases) {
        AreaBench bench(128, 64, 1);
        auto area = bench.load(5, c.keys);
        EXPECT_EQ(c.field(dialOf(*area)), c.expected) << c.name;
    }
}

TEST(AnalogClockArea, APathKeptForThePluginSurvivesALoadOfDefaults)
{
    AreaBench bench;
    auto area = bench.load(5, {{u"HF_PATH_Dial"_s, u"face.hf"_s}});
    area->LoadFromNode(*area->node(), true);
    EXPECT_EQ(dialOf(*area).HF_PATH_Dial, u"face.hf");
}

} // namespace
