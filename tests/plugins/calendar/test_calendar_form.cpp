// The calendar editor's logic without its window: the rectangle typed into its fields, the face
// its font list selects, and when the festival list opens by itself.

#include "plugins/calendar/calendar_form.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace {

using clocktest::Screen;

// A rectangle as x, y, width, height, which the test compares and prints.
std::array<int, 4> corners(const ItemRect& r)
{
    return {r.PointX, r.PointY, r.AreaW, r.AreaH};
}

TEST(CalendarRectangle, TypedRectanglesAreTakenOnlyWhenTheyFit)
{
    // 128 x 64 dots, areas 2 dots from every edge.
    const Screen screen(128, 64, 2);
    struct Case
    {
        const char* what;
        ItemRect stored;
        int border; // border width, 0 without a border
        ItemRect typed;
        ItemRect expected;
    };
    const Case cases[] = {
        {"a height of 3 is raised to 8", {2, 2, 40, 20}, 0, {10, 10, 30, 3}, {10, 10, 30, 8}},
        {"a negative height too", {2, 2, 40, 20}, 0, {10, 10, 30, -5}, {10, 10, 30, 8}},
        // The project file keeps no area narrower than 16: an 8 wide one would come back 32 wide.
        {"a width of 3 is raised to 16", {2, 2, 40, 20}, 0, {10, 10, 3, 20}, {10, 10, 16, 20}},
        {"flush with the margin", {2, 2, 40, 20}, 0, {100, 40, 26, 22}, {100, 40, 26, 22}},
        {"one dot past the margin", {2, 2, 40, 20}, 0, {100, 40, 27, 22}, {2, 2, 40, 20}},
        {"inside the margin", {2, 2, 40, 20}, 0, {1, 2, 40, 20}, {2, 2, 40, 20}},
        {"a raised height that no longer fits", {2, 2, 40, 20}, 0, {2, 60, 20, 3}, {2, 2, 40, 20}},
        {"a huge position", {2, 2, 40, 20}, 0, {INT_MAX, 2, 40, 20}, {2, 2, 40, 20}},
        {"a stored rectangle off the screen is reset first",
         {100, 50, 64, 32},
         0,
         {4, 4, 30, 20},
         {4, 4, 30, 20}},
        {"the reset stays when the typed one does not fit either",
         {100, 50, 64, 32},
         0,
         {100, 50, 64, 32},
         {2, 2, 18, 18}},
        {"a border needs more than twice its width",
         {2, 2, 40, 20},
         5,
         {2, 2, 20, 10},
         {2, 2, 40, 20}},
        {"one dot more is enough", {2, 2, 40, 20}, 5, {2, 2, 20, 11}, {2, 2, 20, 11}},
        {"a stored rectangle too small for its border is reset",
         {2, 2, 8, 8},
         5,
         {2, 2, 8, 8},
         {2, 2, 18, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarItemParams item;
        item.rect = c.stored;
        item.border.BorderType = c.border > 0 ? 1 : 0;
        item.border.WidthMagic = c.border;
        const ItemRect shown =
            calendar::CommitTypedRectangle(item, c.typed, &screen.display, &screen.context);
        EXPECT_EQ(corners(item.rect), corners(c.expected));
        EXPECT_EQ(corners(shown), corners(c.expected));
    }
}

TEST(CalendarRectangle, ValidityChecksEveryEdgeAndTheBorder)
{
    const Screen screen(128, 64, 2);
    struct Case
    {
        ItemRect rect;
        int border;
        bool valid;
    };
    const Case cases[] = {
        {{2, 2, 124, 60}, 0, true},
        {{2, 2, 124, 61}, 0, false},
        // A negative width keeps x + w inside, but x itself lies past the right margin.
        {{200, 2, -100, 20}, 0, false},
        {{2, 2, 20, 20}, 9, true},
        {{2, 2, 20, 20}, 10, false},
        // A border that is off does not count, whatever width it keeps.
        {{2, 2, 8, 8}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(corners(c.rect)) + " border " +
                     std::to_string(c.border));
        EXPECT_EQ(calendar::RectangleValid(c.rect, c.border, &screen.display, &screen.context),
                  c.valid);
    }
    EXPECT_FALSE(calendar::RectangleValid({2, 2, 20, 20}, 0, nullptr, &screen.context));
}

TEST(CalendarRectangle, WithoutTheScreenNothingChanges)
{
    const Screen screen(128, 64, 2);
    CalendarItemParams item;
    item.rect = {500, 500, 3, 3};
    calendar::CommitTypedRectangle(item, {4, 4, 20, 20}, nullptr, &screen.context);
    calendar::CommitTypedRectangle(item, {4, 4, 20, 20}, &screen.display, nullptr);
    EXPECT_EQ(corners(item.rect), (std::array{500, 500, 3, 3}));
}

TEST(CalendarFace, TheListShowsTheFaceAndKeepsTheName)
{
    const QStringList faces = {QStringLiteral("LX_Font"), QStringLiteral("宋体"),
                               QStringLiteral("Zeta")};
    struct Case
    {
        const char* what;
        QStringList faces;
        QString stored;
        int index;
    };
    // The face a calendar is drawn in, never the last of the list (a face such as "Z003").
    const Case cases[] = {
        {"an empty name shows the program face", faces, QString(), 0},
        {"a face the list has", faces, QStringLiteral("Zeta"), 2},
        {"a face of that name", faces, QStringLiteral("宋体"), 1},
        {"a missing face shows the program face", faces, QStringLiteral("Nowhere Sans"), 0},
        {"without the program face the first", {QStringLiteral("Zeta")}, QString(), 0},
        {"an empty list selects nothing", {}, QString(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar::SelectCalendarFace(c.faces, c.stored), c.index) << c.what;
}

TEST(CalendarFestivals, TheListOpensByItselfOnlyOnANewItemsFirstSwitchOn)
{
    CalendarItemParams fresh;
    fresh.holdsDefaults = 1;
    EXPECT_FALSE(calendar::SwitchFestivals(fresh, false));
    EXPECT_EQ(fresh.useFestivals, 0);
    EXPECT_TRUE(calendar::SwitchFestivals(fresh, true));
    EXPECT_EQ(fresh.useFestivals, 1);
    calendar::FinishFirstFestivalList(fresh);
    EXPECT_FALSE(calendar::SwitchFestivals(fresh, false));
    EXPECT_FALSE(calendar::SwitchFestivals(fresh, true));
    EXPECT_EQ(fresh.useFestivals, 1);

    CalendarItemParams loaded;
    EXPECT_FALSE(calendar::SwitchFestivals(loaded, true));
}

} // namespace
