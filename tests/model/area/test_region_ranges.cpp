#include "model/area/params/param_range_table.h"
#include "model/project/program.h"
#include "tests/model/area/region_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

using testsupport::AreaBench;

TEST(ParamRanges, EveryAreaHoldsEveryRowAfterEveryLoad)
{
    AreaBench bench;
    for (int kind : {1, 5, 9, 13}) {
        auto area = bench.create(kind);
        EXPECT_EQ(area->ranges().size(), 112u) << kind;
        area->LoadFromNode(*area->node(), false);
        EXPECT_EQ(area->ranges().size(), 112u) << kind;
    }
}

TEST(ParamRanges, RowsAndComparisons)
{
    ParamRangeTable table;
    table.InitParamRanges();
    struct Case
    {
        const char* row;
        std::int32_t value;
        bool asUnsigned;
        bool inRange;
    };
    const Case cases[] = {
        // The border dialog offers four border types, seven pure colours and every purity and
        // tricolour pattern of the catalogue.
        {"TypeMagic", 3, false, true},
        {"TypeMagic", 4, false, false},
        {"ColorPurityMagic", 6, false, true},
        {"ColorPurityMagic", 7, false, false},
        {"IndexPurityMagic", 109, false, true},
        {"IndexPurityMagic", 110, false, false},
        {"IndexTricolorMagic", 136, false, true},
        {"IndexTricolorMagic", 137, false, false},
        {"HYP_type", -1, false, true},
        {"HYP_type", 2, false, false},
        {"FLA_dwellTime", 1, false, false},
        {"EXC_Item.PageCount", 1, false, true},
        {"EXC_Item.PageCount", 2, false, false},
        {"DIA_nHourDiff", -24, false, true},
        {"DIA_nHourDiff", -25, false, false},
        {"DataLength", 2147483647, false, true},
        // A maximum of -1 sets no upper limit for the fields compared unsigned.
        {"CW_indexBackgroundColor", -1, true, true},
        {"CW_BackgroundColorFilter", -123, true, true},
        {"CW_indexBackgroundColor", -1, false, false},
        {"Width", 15, false, false},
        {"Height", 8, false, true},
    };
    for (const Case& c : cases) {
        std::int32_t value = c.value;
        if (c.asUnsigned)
            table.checkUnsigned(c.row, value, 12345);
        else
            table.check(c.row, value, 12345);
        EXPECT_EQ(value == c.value, c.inRange) << c.row << ' ' << c.value;
    }
    std::uint8_t flag = 2;
    table.check("Bool", flag, std::uint8_t(0));
    EXPECT_EQ(flag, 0);
    std::int32_t untouched = 99999;
    table.check("NoSuchRow", untouched, 0);
    EXPECT_EQ(untouched, 99999);
}

TEST(ParamRanges, ANameIsLookedUpByItsTextWhereverItLies)
{
    ParamRangeTable table;
    table.InitParamRanges();
    // One buffer holding name after name, as a caller that builds its names would pass them.
    char name[32] = {};
    const auto rowOf = [&](const char* text) {
        std::snprintf(name, sizeof name, "%s", text);
        return table.find(name);
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* row : {"TypeMagic", "HYP_type", "TypeMagic", "DIA_nHourDiff"}) {
            const ParamRange* found = rowOf(row);
            ASSERT_NE(found, nullptr) << row;
            EXPECT_EQ(found, table.find(std::string_view(row))) << row;
        }
        EXPECT_EQ(rowOf("TypeMagicX"), nullptr);
        EXPECT_EQ(rowOf("TypeMagi"), nullptr);
    }
    EXPECT_EQ(table.find(std::string_view()), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(table.find("TypeMagic")->max, 3);
    EXPECT_EQ(table.find("HYP_type")->max, 1);
}

} // namespace
