// The hypertext editor's rules through its form functions: what a page shows and stores, the
// dwell's range, effect choices, selecting and adding pages, and the area's rectangle.

#include "plugins/hypertext/hypertext_form.h"

#include "plugins/hypertext/hypertext_pages.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace hypertext;

// A block holding `count` pages with distinct speeds and dwells.
struct Block : hypertexttest::HyperTextBlock
{
    explicit Block(int count)
        : HyperTextBlock(0, 0, 64, 32)
    {
        for (int i = 0; i < count; ++i) {
            AppendPage(params, QStringLiteral("/pages/p%1.hf").arg(i));
            pages[i].dispSpeed = 10 + i * 5;
            pages[i].dwellTime = 4 + i;
        }
        params.SelectItem = 0;
    }
};

TEST(HypertextForm, PagesShowTheirSpeedsAsTheListsSelectThem)
{
    struct Case
    {
        int stored;
        int shown;
    };
    // A speed of 1 shows as the first entry, whether loaded or selected later.
    const Case cases[] = {{37, 35}, {150, 140}, {0, 15}, {-2, 15}, {1, 1}, {7, 7}, {200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Block block(2);
        block.pages[1].dispSpeed = c.stored;
        block.pages[1].clearSpeed = c.stored;
        PageSelection selection{&block.params, 0};
        const auto shown = SelectPage(selection, ShownControls(block.pages[0]), 1);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->speed, c.shown);
        EXPECT_EQ(shown->clearSpeed, c.shown);
        EXPECT_EQ(ShownControls(block.pages[1]).speed, c.shown);
        // The next store writes what the list showed.
        StoreControls(*shown, block.pages[1]);
        EXPECT_EQ(block.pages[1].dispSpeed, c.shown);
    }
}

TEST(HypertextForm, TheDwellStaysWithinTheByteTheControllerKeeps)
{
    struct Case
    {
        const char16_t* typed;
        int dwell;
    };
    const Case cases[] = {{u"0", 0},       {u"-4", 0},    {u"255", 255},         {u"256", 255},
                          {u"65535", 255}, {u" 12 ", 12}, {u"99999999999", 255}, {u"", 0},
                          {u"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(DwellOfText(QString::fromUtf16(c.typed)), c.dwell);
    }
    HyperTextPage page;
    PageControls controls;
    controls.dwell = 1000;
    StoreControls(controls, page);
    EXPECT_EQ(page.dwellTime, kMaxDwell_s);
}

TEST(HypertextForm, ContinuousMovesDropTheDwellAndTheClearEffect)
{
    PageControls controls;
    controls.dwell = 0;
    controls.displayEffect = 5;
    // A dwell of 0 typed into a normal page stays until the next effect change makes it 3.
    EXPECT_TRUE(ApplyEffectChosen(controls));
    EXPECT_EQ(controls.dwell, kDefaultDwell_s);

    controls.displayEffect = ContinuousEffectOf(MoveDirection::Left);
    EXPECT_EQ(controls.displayEffect, 202);
    EXPECT_FALSE(ApplyEffectChosen(controls));
    EXPECT_EQ(controls.dwell, 0);
    EXPECT_TRUE(AllowsEndToEnd(controls.displayEffect));

    struct Case
    {
        int code;
        MoveDirection direction;
        bool endToEnd;
    };
    const Case cases[] = {{202, MoveDirection::Left, true},
                          {203, MoveDirection::Right, false},
                          {204, MoveDirection::Up, false},
                          {7, MoveDirection::Up, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DirectionOf(c.code), c.direction);
        EXPECT_EQ(AllowsEndToEnd(c.code), c.endToEnd);
    }
    EXPECT_EQ(ContinuousEffectOf(MoveDirection::Up), 204);
    EXPECT_TRUE(IsStillDisplay(0, 201));
    EXPECT_FALSE(IsStillDisplay(0, 200));
    EXPECT_TRUE(IsRandomDisplay(200, 200));
    EXPECT_FALSE(IsRandomDisplay(200, 201));
}

TEST(HypertextForm, SelectingAPageStoresTheShownPageFirst)
{
    Block block(3);
    PageSelection selection{&block.params, 0};
    PageControls edited = ShownControls(block.pages[0]);
    edited.dwell = 9;
    edited.displayEffect = 12;
    const auto shown = SelectPage(selection, edited, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(block.pages[0].dwellTime, 9);
    EXPECT_EQ(block.pages[0].dispEffect, 12);
    EXPECT_EQ(block.params.SelectItem, 2);
    EXPECT_EQ(selection.shownPage, 2);
    EXPECT_EQ(shown->path, block.pages[2].FileName);
    EXPECT_EQ(shown->dwell, 6);

    EXPECT_FALSE(SelectPage(selection, *shown, 3));
    EXPECT_FALSE(SelectPage(selection, *shown, -1));
    EXPECT_EQ(block.params.SelectItem, 2);
}

TEST(HypertextForm, AddingStoresIntoTheShownPageNotTheLast)
{
    Block block(3);
    PageSelection selection{&block.params, 0};
    const HyperTextPage lastBefore = block.pages[2];
    PageControls edited = ShownControls(block.pages[0]);
    edited.dwell = 42;
    const AddResult result = AddPage(selection, edited, u"/pages/new.png"_qs);
    ASSERT_TRUE(result.added);
    EXPECT_EQ(block.pages[0].dwellTime, 42);
    EXPECT_EQ(block.pages[2].dwellTime, lastBefore.dwellTime);
    EXPECT_EQ(block.pages[2].FileName, lastBefore.FileName);
    EXPECT_EQ(block.params.ItemCount, 4);
    EXPECT_EQ(selection.shownPage, 3);
    EXPECT_EQ(result.added->path, u"/pages/new.png"_qs);
    EXPECT_TRUE(OffersColourFilter(result.added->path));
    EXPECT_FALSE(OffersColourFilter(u"/pages/p0.hf"_qs));
}

TEST(HypertextForm, AHundredAndFirstPageIsRefused)
{
    Block block(kHyperTextPageCount);
    PageSelection selection{&block.params, 5};
    const AddResult result = AddPage(selection, ShownControls(block.pages[5]), u"/x.hf"_qs);
    EXPECT_FALSE(result.added);
    EXPECT_EQ(result.refusalKey, QString::fromUtf16(kPageLimitKey));
    EXPECT_EQ(block.params.ItemCount, kHyperTextPageCount);
    EXPECT_EQ(selection.shownPage, 5);
}

TEST(HypertextForm, TypedSizesKeepSixteenInsideWhileTheBorderCheckAcceptsEight)
{
    const AreaBounds plain{128, 64, 0, 0};
    ItemRect rect{0, 0, 64, 32};
    EXPECT_FALSE(ChangeHeight(rect, 12, plain));
    EXPECT_EQ(rect.AreaH, 32);
    EXPECT_TRUE(ChangeHeight(rect, 16, plain));
    EXPECT_FALSE(ChangeWidth(rect, 15, plain));
    EXPECT_FALSE(ChangeWidth(rect, 129, plain));
    EXPECT_TRUE(ChangeWidth(rect, 128, plain));

    ItemRect typed{0, 0, 10, 12};
    EXPECT_TRUE(FitAreaToBorder(typed, plain));
    EXPECT_EQ(typed.AreaW, 16);
    EXPECT_EQ(typed.AreaH, 12);
    ItemRect low{0, 0, 40, 8};
    EXPECT_TRUE(FitAreaToBorder(low, plain));
    EXPECT_EQ(low.AreaH, 8);

    // With a border of 2 the page needs 20 x 12; a margin of 3 is kept on both sides.
    const AreaBounds bordered{128, 64, 3, 2};
    ItemRect moved{3, 3, 40, 20};
    EXPECT_FALSE(ChangeWidth(moved, 19, bordered));
    EXPECT_TRUE(ChangeWidth(moved, 20, bordered));
    EXPECT_FALSE(ChangeX(moved, -1, bordered));
    EXPECT_FALSE(ChangeX(moved, 103, bordered));
    EXPECT_TRUE(ChangeX(moved, 102, bordered));
    EXPECT_FALSE(ChangeY(moved, 39, bordered));
    EXPECT_TRUE(ChangeY(moved, 38, bordered));

    ItemRect small{10, 10, 16, 8};
    EXPECT_TRUE(FitAreaToBorder(small, bordered));
    EXPECT_EQ(small.AreaW, 20);
    EXPECT_EQ(small.AreaH, 12);
    // A border that leaves no room switches itself off.
    ItemRect cornered{10, 50, 16, 8};
    EXPECT_FALSE(FitAreaToBorder(cornered, bordered));
}

} // namespace
