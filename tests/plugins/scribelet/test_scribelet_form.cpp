// The text editor's rules through its form functions: speeds, effect lists and rules, the area's
// rectangle, the stretch steps and the colour lists.

#include "plugins/scribelet/scribelet_form.h"

#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"

#include <gtest/gtest.h>

namespace {

using namespace scribelet;

class Texts : public LanguageTexts
{
public:
    explicit Texts(QList<LanguageTextEntry> entries) { m_entries = std::move(entries); }
};

TEST(ScribeletForm, StoredSpeedsSelectTheirListEntry)
{
    const std::vector<int>& choices = SpeedChoices();
    ASSERT_EQ(choices.front(), 1);
    ASSERT_EQ(choices.back(), 200);
    struct Case
    {
        int stored;
        int shown;
    };
    // Above 100 down to a multiple of 20, above 10 down to a multiple of 5; nothing below 1.
    const Case cases[] = {{110, 100}, {0, 15},  {-3, 15}, {200, 200}, {250, 200}, {1, 1},
                          {7, 7},     {13, 10}, {97, 95}, {139, 120}, {30, 30},   {100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(choices[std::size_t(SpeedEntryIndex(c.stored))], c.shown);
    }
    const Texts texts({{u"Fastest"_qs, {}, u"fastest"_qs}, {u"Slowest"_qs, {}, u"slowest"_qs}});
    const QStringList list = SpeedTexts(texts);
    EXPECT_EQ(list.front(), u"1(fastest)"_qs);
    EXPECT_EQ(list.back(), u"200(slowest)"_qs);
    EXPECT_EQ(list.at(9), u"10"_qs);
    EXPECT_EQ(SpeedOfText(list.front()), 1);
    EXPECT_EQ(SpeedOfText(list.back()), 200);
    EXPECT_EQ(SpeedOfText(u"x"_qs), 0);
}

TEST(ScribeletForm, EffectListsAreOrderedByCodeWithoutHeadings)
{
    const Texts texts({{u"DisplayEffects"_qs, u"200"_qs, u"Random"_qs},
                       {u"DisplayEffects"_qs, u"10"_qs, u"Ten"_qs},
                       {u"DisplayEffects"_qs, u"202"_qs, u"Left"_qs},
                       {u"DisplayEffects"_qs, u"2"_qs, u"Two"_qs},
                       {u"DisplayEffects"_qs, u"2"_qs, u"Two again"_qs},
                       {u"ClearEffects"_qs, u"Effect Move"_qs, u"Move"_qs},
                       {u"ClearEffects"_qs, u"201"_qs, u"None"_qs},
                       {u"ClearEffects"_qs, u"3"_qs, u"Three"_qs}});
    const EffectList display = DisplayEffectList(texts);
    EXPECT_EQ(display.codes, (std::vector<int>{2, 2, 10, 200}));
    EXPECT_EQ(display.names, (QStringList{u"Two"_qs, u"Two again"_qs, u"Ten"_qs, u"Random"_qs}));
    EXPECT_EQ(display.indexOf(10), 2);
    EXPECT_EQ(display.indexOf(202), -1);
    const EffectList clear = ClearEffectList(texts);
    EXPECT_EQ(clear.codes, (std::vector<int>{3, 201}));
    EXPECT_EQ(DisplayEffectName(texts, 202), u"Left"_qs);
    EXPECT_EQ(DisplayEffectName(texts, 203), u"203"_qs);
}

TEST(ScribeletForm, ContinuousMovesClearWithNothingAndDropTheDwell)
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

TEST(ScribeletForm, TypedRectanglesKeepTheMarginAndTheMinimumSize)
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

TEST(ScribeletForm, ABorderGrowsATooSmallAreaOrCannotBeHad)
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

TEST(ScribeletForm, StretchStepsGoToTheNextTenInTheClicksDirection)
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

TEST(ScribeletForm, ColourListsFollowTheScreen)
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
