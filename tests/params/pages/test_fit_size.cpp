// The basic page's size fit and its unit-board choices.

#include "model/project/screen_info.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/pages/fit_size.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Card type 6: at most 512 x 32 and 16384 points; card type 0: 1280 x 64 and 40960 points.
struct FitCase
{
    const char* what;
    int cardType;
    int width;
    int height;
    int color;
    int useBg;
    int unitWidth;
    int unitHeight;
    int fittedWidth;
    int fittedHeight;
};

TEST(FitSize, KeepsTheSizeWithinTheModelAndWholeUnitBoards)
{
    const FitCase cases[] = {
        {"wider than the model", 6, 1000, 32, 0, 0, 32, 16, 512, 32},
        {"rounded down to boards", 6, 1000, 32, 0, 0, 24, 16, 504, 32},
        {"a negative width reads as very large", 6, -1, 32, 0, 0, 32, 16, 512, 32},
        {"three colours share the points", 0, 1280, 64, 2, 0, 1, 8, 213, 64},
        {"then whole boards", 0, 1280, 64, 2, 0, 16, 8, 208, 64},
        {"a background halves the points", 6, 512, 32, 0, 1, 32, 16, 256, 32},
        {"too small grows by whole boards", 6, 3, 2, 0, 0, 8, 8, 16, 8},
        {"at least one board", 6, 20, 8, 0, 0, 40, 20, 40, 20},
        {"a type the table lacks takes the first row", 9, 5000, 500, 0, 0, 32, 16, 640, 64},
        {"a board of no width counts as one pixel", 6, 100, 100, 0, 0, 0, 0, 100, 32},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenInfo params;
        params.cardType = c.cardType;
        params.width = c.width;
        params.height = c.height;
        params.color = c.color;
        params.backgroundImageAllowed = c.useBg;
        const FitSizeDisplay shown = FitSize(params, c.unitWidth, c.unitHeight);
        EXPECT_EQ(params.width, c.fittedWidth);
        EXPECT_EQ(params.height, c.fittedHeight);
        EXPECT_EQ(shown.width, params.width);
        EXPECT_EQ(shown.height, params.height);
    }
}

TEST(FitSize, ShowsBoardsAcrossDownInAllAndPoints)
{
    ScreenInfo params;
    params.cardType = 6;
    params.width = 1000;
    params.height = 32;
    EXPECT_EQ(describeFitSize(FitSize(params, 24, 16)),
              u"width 504 height 32 across 21 down 2 boards 42 points 16128"_s);
}

TEST(UnitBoardChoice, CustomSizesReadWidthAndHeightAroundTheX)
{
    const QStringList& entries = customUnitSizeTexts();
    ASSERT_EQ(entries.size(), 18);
    EXPECT_EQ(entries[3], u"20 X 10"_s);
    EXPECT_EQ(customUnitId(3), 803);
    for (const QString& entry : entries)
        EXPECT_TRUE(ParseCustomSize(entry).has_value()) << entry.toStdString();

    struct Case
    {
        const char16_t* text;
        int width; // 0: refused
        int height;
    };
    const Case cases[] = {
        {u"20 X 10", 20, 10}, {u"128 X 32", 128, 32}, {u"8 X 8", 8, 8},
        {u"20 x 10", 0, 0},   {u"X 8", 0, 0},         {u"0 X 8", 0, 0},
        {u"16 X 0", 0, 0},    {u"300 X 8", 0, 0},     {u"16 X", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const std::optional<CustomUnitBoard> board = ParseCustomSize(QString::fromUtf16(c.text));
        ASSERT_EQ(board.has_value(), c.width != 0);
        if (board) {
            EXPECT_EQ(board->width, c.width);
            EXPECT_EQ(board->height, c.height);
        }
    }
}

TEST(UnitBoardChoice, PresetsPickBoardsOneThreeTwoAndFive)
{
    QList<int> units;
    for (const UnitBoardPreset& preset : unitBoardPresets())
        units.append(preset.unitId);
    EXPECT_EQ(units, (QList<int>{1, 3, 2, 5}));
    EXPECT_EQ(presetControlForUnit(2), 1377);
    EXPECT_EQ(presetControlForUnit(4), 0);
}

} // namespace
