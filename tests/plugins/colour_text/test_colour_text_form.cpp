// The multi-colour text editor's rules without its window: typed rectangles, numbers and speeds,
// the colour lists of each screen, and what the controls show of an area and store back.

#include "plugin-api/region_records.h"
#include "plugins/colour_text/editor/colour_text_form.h"
#include "plugins/common/speed_list.h"

#include <QByteArray>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace colour_text;

std::tuple<int, int, int, int> fieldsOf(const ItemRect& rect)
{
    return {rect.PointX, rect.PointY, rect.AreaW, rect.AreaH};
}

TEST(ColourTextForm, TypedRectangleIsTakenOnlyWhereTheAreaFits)
{
    // A 128 x 32 screen whose programs keep 2 dots from each edge.
    const AreaBounds bounds{128, 32, 2};
    const ItemRect start{10, 4, 64, 16};
    enum Field { X, Y, W, H };
    struct Case
    {
        const char* name;
        Field field;
        int value;
        int shownSize; // the size field beside a position
        bool taken;
        ItemRect result;
    };
    const Case cases[] = {
        {"x at the last place that fits", X, 128 - 64 - 4, 64, true, {60, 4, 64, 16}},
        {"x one further", X, 128 - 64 - 4 + 1, 64, false, start},
        {"negative x", X, -1, 64, false, start},
        {"x checked with the typed width; the area narrows to what is left",
         X,
         100,
         20,
         true,
         {100, 4, 28, 16}},
        {"y at the last place that fits", Y, 32 - 16 - 4, 16, true, {10, 12, 64, 16}},
        {"y one further", Y, 32 - 16 - 4 + 1, 16, false, start},
        {"width 15", W, 15, 0, false, start},
        {"width 16", W, 16, 0, true, {10, 4, 16, 16}},
        {"width to the border", W, 128 - 4 - 10, 0, true, {10, 4, 114, 16}},
        {"width past the border", W, 128 - 4 - 10 + 1, 0, false, start},
        {"height 7", H, 7, 0, false, start},
        {"height 8", H, 8, 0, true, {10, 4, 64, 8}},
        {"height past the border", H, 32 - 4 - 4 + 1, 0, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRect rect = start;
        const bool taken = c.field == X   ? ChangeX(rect, c.value, c.shownSize, bounds)
                           : c.field == Y ? ChangeY(rect, c.value, c.shownSize, bounds)
                           : c.field == W ? ChangeWidth(rect, c.value, bounds)
                                          : ChangeHeight(rect, c.value, bounds);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(fieldsOf(rect), fieldsOf(c.result));
    }
}

TEST(ColourTextForm, FixedLayoutWithProgramBorderFillsTheScreenInsideIt)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 96;
    display.nScreenHeight = 48;
    RegionContext context;
    context.nBorderWidth = 3;
    context.nProgramFlag = 1;
    ItemRect rect{10, 10, 20, 20};
    EXPECT_FALSE(PinToScreen(rect, display, context)); // a free layout keeps its areas
    display.m_ScreenType = 1;
    EXPECT_TRUE(PinToScreen(rect, display, context));
    EXPECT_EQ(fieldsOf(rect), fieldsOf({3, 3, 90, 42}));
    context.nProgramFlag = 0;
    ItemRect kept{10, 10, 20, 20};
    EXPECT_FALSE(PinToScreen(kept, display, context));
    EXPECT_EQ(fieldsOf(kept), fieldsOf({10, 10, 20, 20}));
}

TEST(ColourTextForm, StoredSpeedSelectsItsListEntry)
{
    const std::pair<int, int> cases[] = {{1, 15},    {0, 15},    {-4, 15},  {2, 2},
                                         {10, 10},   {11, 10},   {47, 45},  {100, 100},
                                         {137, 120}, {200, 200}, {250, 200}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(SpeedChoices().at(std::size_t(SpeedListIndex(stored))), shown) << stored;
}

TEST(ColourTextForm, TypedNumbersAreHeldToTheirRanges)
{
    EXPECT_EQ(PlayTimesOfText(u"0"_qs), 1);
    EXPECT_EQ(PlayTimesOfText(u"-7"_qs), 1);
    EXPECT_EQ(PlayTimesOfText(QString()), 1);
    EXPECT_EQ(PlayTimesOfText(u"65535"_qs), 65535);
    EXPECT_EQ(PlayTimesOfText(u"99999"_qs), 65535);
    EXPECT_EQ(PlayTimesOfText(u"99999999999"_qs), 65535);
    EXPECT_EQ(DelayOfText(u"-3"_qs), 0);
    EXPECT_EQ(DelayOfText(u"12"_qs), 12);
    EXPECT_EQ(PagesOfText(u"-1"_qs), std::nullopt);
    EXPECT_EQ(PagesOfText(u"0"_qs), 0);
    EXPECT_EQ(PagesOfText(u"12x"_qs), 12);
    EXPECT_EQ(NumberOfText(u"abc"_qs), 0);
}

TEST(ColourTextForm, ColourListsFollowTheScreensColourType)
{
    struct Case
    {
        int colorType;
        std::size_t stroke, text, background, filter;
        bool stroking;
    };
    const Case cases[] = {{0, 1, 2, 2, 2, false}, {1, 3, 4, 4, 4, true}, {2, 8, 8, 8, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorType);
        const ColourLists lists = ColourListsFor(c.colorType);
        EXPECT_EQ(lists.stroke.size(), c.stroke);
        EXPECT_EQ(lists.text.size(), c.text);
        EXPECT_EQ(lists.textBackground.size(), c.background);
        EXPECT_EQ(FilterColoursFor(c.colorType).size(), c.filter);
        EXPECT_EQ(OffersStroke(c.colorType), c.stroking);
        EXPECT_EQ(lists.textBackground.back().rgb, 0x000000u); // black last
    }
    // The controller's orange lights red and blue.
    EXPECT_EQ(ColourListsFor(2).text[4].rgb, 0xFF00FFu);
    EXPECT_EQ(ColourIndexOf(ColourListsFor(1).text, 0xFF00FF00), 1);
    EXPECT_EQ(ColourIndexOf(ColourListsFor(1).text, 0x0000FF), -1);
    // A refilled list keeps its entry while it is still there; else its first or its last.
    EXPECT_EQ(KeptSelection(2, 4, false), 2);
    EXPECT_EQ(KeptSelection(5, 3, false), 0);
    EXPECT_EQ(KeptSelection(-1, 4, true), 3);
}

TEST(ColourTextForm, FontSizesAndTheDefaultFace)
{
    const std::vector<int>& sizes = FontSizeChoices();
    EXPECT_EQ(sizes.front(), 5);
    EXPECT_EQ(sizes.at(15), kDefaultPoints);
    EXPECT_EQ(sizes.at(94), 99);
    EXPECT_EQ(sizes.at(95), 100);
    EXPECT_EQ(sizes.back(), 300);
    EXPECT_EQ(sizes.size(), 95u + 21u);
    EXPECT_EQ(DefaultFace({u"Courier"_qs, u"arial"_qs}), u"Arial"_qs);
    EXPECT_EQ(DefaultFace({u"Courier"_qs}), u"LX_Font"_qs);
}

TEST(ColourTextForm, ControlsShowAndStoreTheArea)
{
    ColorTextItemParams params;
    params.Pages = 30;
    params.Speed = 137;
    params.StrokeColor = 5;
    params.Effect = 4;
    params.indexBackgroundColor = 0x102030;
    params.BackgroundColorFilter = 0;
    EditorControls shown = ShownControls(params, 3);
    // A stroke colour the two-colour list lacks becomes its first, in the area too.
    EXPECT_EQ(shown.strokeColour, 0);
    EXPECT_EQ(params.StrokeColor, 0);
    EXPECT_EQ(shown.speed, 120);
    EXPECT_FALSE(shown.filterOn); // a stored filter of 0 is off
    EXPECT_EQ(shown.thresholds, (std::array<int, 3>{0x10, 0x20, 0x30}));

    // The first effect is not written by a store: its list handler stores it when chosen.
    shown.effect = 0;
    shown.filterOn = false;
    shown.filterIndex = 3;
    shown.thresholds = {255, 0, 7};
    StoreControls(shown, params);
    EXPECT_EQ(params.Effect, 4);
    EXPECT_EQ(params.BackgroundColorFilter, 0);
    EXPECT_EQ(params.indexBackgroundColor, 0xFF0007);
    EXPECT_EQ(params.Speed, 120);
    shown.effect = 2;
    shown.filterOn = true;
    StoreControls(shown, params);
    EXPECT_EQ(params.Effect, 2);
    EXPECT_EQ(params.BackgroundColorFilter, 3);
}

TEST(ColourTextForm, ContentIsReplacedByACopyOrNothing)
{
    ColorTextItemParams params;
    ReplaceContent(params, QByteArray("{\\rtf1 a}"));
    ASSERT_NE(params.Content, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(params.Content), params.DataLength),
              QByteArray("{\\rtf1 a}"));
    ReplaceContent(params, QByteArray());
    EXPECT_EQ(params.Content, nullptr);
    EXPECT_EQ(params.DataLength, 0);
}

} // namespace
