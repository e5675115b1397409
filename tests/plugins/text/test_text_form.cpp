// The text editor's rules through its form functions: effect rules, the area's rectangle, the
// stretch steps and the colour lists.

#include "plugins/text/text_form.h"

#include "plugin-api/region_records.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

TEST(TextForm, ContinuousMovesClearWithNothingAndDropTheDwell)
{
    struct Case
    {
        EffectChoice before;
        EffectChoice after;
        bool forced;
    };
    const Case cases[] = {
        {{202, 5, 4}, {202, 201, 0}, true}, {{203, 200, 0}, {203, 201, 0}, true},
        {{204, 1, 9}, {204, 201, 0}, true}, {{1, 201, 0}, {1, 201, 3}, false},
        {{1, 5, 7}, {1, 5, 7}, false},      {{200, 200, 0}, {200, 200, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.display);
        EffectChoice effects = c.before;
        EXPECT_EQ(ApplyEffectRules(effects), c.forced);
        EXPECT_EQ(effects.display, c.after.display);
        EXPECT_EQ(effects.clear, c.after.clear);
        EXPECT_EQ(effects.dwell, c.after.dwell);
    }
    // Back from continuous left to an ordinary effect: the dwell of 0 becomes 3 again.
    EffectChoice effects{202, 5, 4};
    ApplyEffectRules(effects);
    effects.display = 1;
    ApplyEffectRules(effects);
    EXPECT_EQ(effects.dwell, 3);
    EXPECT_EQ(DefaultContinuousEffect(true), kContinuousUp);
    EXPECT_EQ(DefaultContinuousEffect(false), kContinuousLeft);
}

TEST(TextForm, TypedRectanglesKeepTheMarginAndTheMinimumSize)
{
    const AreaBounds bordered{128, 64, 0, 2};
    ItemRect rect{10, 10, 40, 20};
    // With a border of 2 the text needs 20 x 12.
    EXPECT_FALSE(ChangeWidth(rect, 10, bordered));
    EXPECT_FALSE(ChangeWidth(rect, 19, bordered));
    EXPECT_EQ(rect.AreaW, 40);
    EXPECT_TRUE(ChangeWidth(rect, 20, bordered));
    EXPECT_FALSE(ChangeHeight(rect, 11, bordered));
    EXPECT_TRUE(ChangeHeight(rect, 12, bordered));
    EXPECT_FALSE(ChangeWidth(rect, 119, bordered));
    EXPECT_TRUE(ChangeWidth(rect, 118, bordered));

    const AreaBounds margined{128, 64, 3, 0};
    ItemRect moved{10, 10, 40, 20};
    EXPECT_FALSE(ChangeX(moved, 2, margined));
    EXPECT_TRUE(ChangeX(moved, 3, margined));
    EXPECT_FALSE(ChangeX(moved, 86, margined));
    EXPECT_TRUE(ChangeX(moved, 85, margined));
    EXPECT_FALSE(ChangeY(moved, 42, margined));
    EXPECT_TRUE(ChangeY(moved, 41, margined));
    EXPECT_EQ(moved.PointX, 85);
    EXPECT_EQ(moved.PointY, 41);
    EXPECT_TRUE(IsAreaValid(moved, margined));

    const ItemRect locked = LockedAreaRect(margined);
    EXPECT_EQ(locked.PointX, 3);
    EXPECT_EQ(locked.AreaW, 122);
    EXPECT_EQ(locked.AreaH, 58);
}

TEST(TextForm, ABorderGrowsATooSmallAreaOrCannotBeHad)
{
    // The area grows to the smallest size the border leaves room in.
    ItemRect small{4, 4, 16, 8};
    EXPECT_TRUE(FitAreaToBorder(small, {128, 64, 0, 3}));
    EXPECT_EQ(small.AreaW, 22);
    EXPECT_EQ(small.AreaH, 14);
    // An area that fits stays as it is.
    ItemRect fits{4, 4, 40, 20};
    EXPECT_TRUE(FitAreaToBorder(fits, {128, 64, 0, 3}));
    EXPECT_EQ(fits.AreaW, 40);
    // A screen too small for a bordered text: the border must go.
    ItemRect tight{0, 0, 16, 8};
    EXPECT_FALSE(FitAreaToBorder(tight, {18, 10, 0, 2}));
    ItemRect plain{0, 0, 10, 4};
    EXPECT_TRUE(FitAreaToBorder(plain, {18, 10, 0, 0}));
    EXPECT_EQ(plain.AreaW, 16);
    EXPECT_EQ(plain.AreaH, 8);
}

TEST(TextForm, StretchStepsGoToTheNextTenInTheClicksDirection)
{
    struct Case
    {
        int stretch;
        bool up;
        int stepped;
    };
    const Case cases[] = {{15, true, 20},   {15, false, 10},  {-95, false, -90}, {-95, true, -90},
                          {20, true, 30},   {20, false, 10},  {-90, false, -90}, {0, false, -10},
                          {-15, true, -10}, {-15, false, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        EXPECT_EQ(StepStretch(c.stretch, c.up), c.stepped);
    }
}

TEST(TextForm, ColourListsFollowTheScreen)
{
    EXPECT_EQ(StrokeColourKeys(0), QStringList{u"Red"_qs});
    EXPECT_EQ(BackgroundColourKeys(0), QStringList{u"Red"_qs});
    EXPECT_EQ(StrokeColourKeys(1), (QStringList{u"Red"_qs, u"Green"_qs, u"Yellow"_qs}));
    EXPECT_EQ(BackgroundColourKeys(1).size(), 4);
    EXPECT_EQ(BackgroundColourKeys(1).last(), u"Black"_qs);
    EXPECT_EQ(StrokeColourKeys(2).size(), 8);
    EXPECT_EQ(BackgroundColourKeys(2), StrokeColourKeys(2));
}

} // namespace
