#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_excel.h"
#include "tests/model/area/area_block_support.h"
#include "tests/model/area/region_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using namespace testsupport;

ExcelItemParams& excelOf(CRegion& area)
{
    return *static_cast<ExcelItemParams*>(area.GetParamBlock());
}

QString sheetPathOf(const ExcelItemParams& p)
{
    return QString::fromUtf16(p.Path_Excel);
}

// Its plug-in is never delivered: every test here runs without it.
TEST(ExcelArea, NewAreaHasItsDefaultsAndWritesEveryKey)
{
    AreaBench bench;
    auto area = bench.create(9);
    const ExcelItemParams& p = excelOf(*area);
    EXPECT_EQ(sheetPathOf(p), u"");
    EXPECT_EQ(p.rect.AreaW, 32);
    EXPECT_EQ(p.dispSpeed_Excel, 30);
    EXPECT_EQ(p.clearEffect_Excel, 201);
    EXPECT_EQ(p.clearSpeed_Excel, 20);
    EXPECT_EQ(p.dwellTime_Excel, 3);
    EXPECT_EQ(p.ScanValueR, 35);
    EXPECT_EQ(p.ScanValueG, 127);
    EXPECT_EQ(p.bCenterAlign, 1);
    EXPECT_EQ(p.bColorInversion, 1);
    EXPECT_EQ(p.ContinueMoveUpSpeed, 2);
    EXPECT_EQ(p.bUseAllPage, 1);
    EXPECT_EQ(p.nStartPage, 0);
    EXPECT_EQ(p.background.useBG, 1);

    // The border keys carry no suffix, the rectangle's carry "_Excel".
    EXPECT_EQ(keyNamesOf(*area->node()),
              keySet(u"PointX_Excel PointY_Excel AreaW_Excel AreaH_Excel Path_Excel ScanValueR "
                     u"ScanValueG ScanValueB bColorInversion bCenterAlign bContinueMoveUp "
                     u"ContinueMoveUpSpeed dispEffect_Excel dispSpeed_Excel clearEffect_Excel "
                     u"clearSpeed_Excel dwellTime_Excel BorderType TypeMagic SpeedMagic "
                     u"EffectMagic IndexPurityMagic ColorPurityMagic IndexMotleyMagic "
                     u"IndexTricolorMagic WidthMagic LengthMagic bIsSelect bUseAllPage "
                     u"nStartPage nEndPage useBG bgEffectIndex bgImgIndex bgImgColorIndex "
                     u"bgImgCount bgSpeedIndex"_s));
}

TEST(ExcelArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    const auto entrySpeed = [](const ExcelItemParams& p) { return p.dispSpeed_Excel; };
    const auto startPage = [](const ExcelItemParams& p) { return p.nStartPage; };
    const LoadCase<ExcelItemParams> cases[] = {
        // Absent reads as 0, below the range: not the default 30.
        {"entry speed missing", {}, entrySpeed, 15},
        {"entry speed 200", {{u"dispSpeed_Excel"_s, u"200"_s}}, entrySpeed, 200},
        {"start page 0 stays", {{u"nStartPage"_s, u"0"_s}}, startPage, 0},
        {"start page 4097", {{u"nStartPage"_s, u"4097"_s}}, startPage, 0},
        {"start page 12", {{u"nStartPage"_s, u"12"_s}}, startPage, 12},
        {"end page -1", {{u"nEndPage"_s, u"-1"_s}}, [](auto& p) { return p.nEndPage; }, 0},
        {"red 300", {{u"ScanValueR"_s, u"300"_s}}, [](auto& p) { return p.ScanValueR; }, 35},
        {"blue -1", {{u"ScanValueB"_s, u"-1"_s}}, [](auto& p) { return p.ScanValueB; }, 127},
        {"move-up speed 0",
         {{u"ContinueMoveUpSpeed"_s, u"0"_s}},
         [](auto& p) { return p.ContinueMoveUpSpeed; },
         2},
        {"exit speed 0",
         {{u"clearSpeed_Excel"_s, u"0"_s}},
         [](auto& p) { return p.clearSpeed_Excel; },
         20},
        {"exit effect 205",
         {{u"clearEffect_Excel"_s, u"205"_s}},
         [](auto& p) { return p.clearEffect_Excel; },
         201},
        {"dwell a day",
         {{u"dwellTime_Excel"_s, u"86400"_s}},
         [](auto& p) { return p.dwellTime_Excel; },
         86400},
        {"dwell a day and a second",
         {{u"dwellTime_Excel"_s, u"86401"_s}},
         [](auto& p) { return p.dwellTime_Excel; },
         3},
        {"colour inversion 2",
         {{u"bColorInversion"_s, u"2"_s}},
         [](auto& p) { return p.bColorInversion; },
         1},
        {"centred 5 is a flag",
         {{u"bCenterAlign"_s, u"5"_s}},
         [](auto& p) { return p.bCenterAlign; },
         1},
        {"move up 2",
         {{u"bContinueMoveUp"_s, u"2"_s}},
         [](auto& p) { return p.bContinueMoveUp; },
         0},
        {"all pages missing", {}, [](auto& p) { return p.bUseAllPage; }, 0},
        {"all pages 3", {{u"bUseAllPage"_s, u"3"_s}}, [](auto& p) { return p.bUseAllPage; }, 1},
        {"background 2 is a flag",
         {{u"useBG"_s, u"2"_s}},
         [](auto& p) { return p.background.useBG; },
         1},
        // The rectangle is read from the suffixed keys only.
        {"plain width key", {{u"AreaW"_s, u"64"_s}}, [](auto& p) { return p.rect.AreaW; }, 32},
        {"width 8", {{u"AreaW_Excel"_s, u"8"_s}}, [](auto& p) { return p.rect.AreaW; }, 32},
        {"x -1",
         {{u"PointX_Excel"_s, u"-1"_s}, {u"AreaW_Excel"_s, u"16"_s}},
         [](auto& p) { return p.rect.PointX; },
         0},
        {"border speed 101",
         {{u"SpeedMagic"_s, u"101"_s}},
         [](auto& p) { return p.border.SpeedMagic; },
         9},
    };
    expectLoadedFields<ExcelItemParams>(9, cases);
}

TEST(ExcelArea, EveryStoredValueReadsAndSavesBackTheBorderPatternIncluded)
{
    const AreaKeys keys = withSampleBorderAndBackground({
        {u"PointX_Excel"_s, u"2"_s},
        {u"PointY_Excel"_s, u"3"_s},
        {u"AreaW_Excel"_s, u"40"_s},
        {u"AreaH_Excel"_s, u"20"_s},
        {u"Path_Excel"_s, u"/sheets/prices.xls"_s},
        {u"ScanValueR"_s, u"10"_s},
        {u"ScanValueG"_s, u"20"_s},
        {u"ScanValueB"_s, u"30"_s},
        {u"bColorInversion"_s, u"0"_s},
        {u"bCenterAlign"_s, u"0"_s},
        {u"bContinueMoveUp"_s, u"1"_s},
        {u"ContinueMoveUpSpeed"_s, u"7"_s},
        {u"dispEffect_Excel"_s, u"4"_s},
        {u"dispSpeed_Excel"_s, u"5"_s},
        {u"clearEffect_Excel"_s, u"6"_s},
        {u"clearSpeed_Excel"_s, u"7"_s},
        {u"dwellTime_Excel"_s, u"8"_s},
        {u"bIsSelect"_s, u"1"_s},
        {u"bUseAllPage"_s, u"0"_s},
        {u"nStartPage"_s, u"2"_s},
        {u"nEndPage"_s, u"5"_s},
        {u"CustomerBorderData"_s, u"008255"_s},
        {u"CustomerBorderDataLength"_s, u"2"_s},
    });
    AreaBench bench(128, 64, 1);
    auto area = bench.load(9, keys);
    EXPECT_EQ(sheetPathOf(excelOf(*area)), u"/sheets/prices.xls");
    EXPECT_EQ(excelOf(*area).border.CustomerBorderData, nullptr);

    // The pattern, which was not read, stays as stored.
    EXPECT_EQ(
        savedOverSpoiltKeys(*area, keys, {u"CustomerBorderData"_s, u"CustomerBorderDataLength"_s}),
        attributeMap(keys));
}

TEST(ExcelArea, PagesStartAgainAndThePluginsWordsStayOnEveryLoad)
{
    AreaBench bench;
    auto area = bench.load(9, {{u"Path_Excel"_s, QString(300, u'p')}});
    // A longer path is cut, keeping the terminating zero.
    EXPECT_EQ(sheetPathOf(excelOf(*area)), QString(259, u'p'));

    area->SetPageCount(6);
    area->SetCurrentPage(4);
    EXPECT_EQ(area->GetPageCount(), 6);
    EXPECT_EQ(area->GetCurrentPage(), 4);
    ExcelItemParams& p = excelOf(*area);
    p.reserved0 = 11;
    p.reserved1[4] = 12;
    p.reserved2 = 13;
    area->LoadFromNode(*area->node(), false);
    EXPECT_EQ(area->GetPageCount(), 1);
    EXPECT_EQ(area->GetCurrentPage(), 1);
    EXPECT_EQ(p.reserved0, 11);
    EXPECT_EQ(p.reserved1[4], 12);
    EXPECT_EQ(p.reserved2, 13);
}

} // namespace
