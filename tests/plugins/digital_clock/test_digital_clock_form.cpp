// The digital clock editor's checks and ranges, through its form functions.

#include "plugins/digital_clock/digital_clock_form.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

namespace {

using clocktest::Screen;
using digital_clock::Axis;
constexpr auto area = &clocktest::areaAt<TimerItemParams>;

TEST(DigitalClockForm, PositionsKeepTheAreaOnTheScreen)
{
    struct Case
    {
        int margin;
        Axis axis;
        int value;
        bool accepted;
    };
    const Case cases[] = {
        {0, Axis::Horizontal, 29, false}, {0, Axis::Horizontal, 28, true},
        {0, Axis::Horizontal, -1, false}, {2, Axis::Horizontal, 1, false},
        {2, Axis::Horizontal, 26, true},  {2, Axis::Horizontal, 27, false},
        {0, Axis::Vertical, 16, true},    {0, Axis::Vertical, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Screen screen(128, 32, c.margin);
        TimerItemParams params = area(20, 0, 100, 16);
        params.rect.PointY = c.margin;
        const ItemRect before = params.rect;
        EXPECT_EQ(item_frame::ChangePosition(params.rect, c.axis, c.value, &screen.display,
                                             &screen.context),
                  c.accepted);
        const int stored = c.axis == Axis::Horizontal ? params.rect.PointX : params.rect.PointY;
        const int previous = c.axis == Axis::Horizontal ? before.PointX : before.PointY;
        EXPECT_EQ(stored, c.accepted ? c.value : previous);
    }
    TimerItemParams params = area(20, 0, 100, 16);
    Screen screen(128, 32, 0);
    EXPECT_FALSE(
        item_frame::ChangePosition(params.rect, Axis::Horizontal, 21, nullptr, &screen.context));
    EXPECT_FALSE(
        item_frame::ChangePosition(params.rect, Axis::Horizontal, 21, &screen.display, nullptr));
}

TEST(DigitalClockForm, SizesAreCheckedThenClampedInsideTheBorder)
{
    Screen screen(128, 32, 0);
    TimerItemParams params = area(0, 0, 64, 16);
    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, digital_clock::ClockBorderWidth(params),
                                         Axis::Horizontal, 10, &screen.display, &screen.context),
              20);
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, digital_clock::ClockBorderWidth(params),
                                         Axis::Vertical, 5, &screen.display, &screen.context),
              12);
    EXPECT_EQ(params.rect.AreaW, 20);
    EXPECT_EQ(params.rect.AreaH, 12);
    // A size that leaves the screen is refused and the stored one kept.
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, digital_clock::ClockBorderWidth(params),
                                         Axis::Horizontal, 129, &screen.display, &screen.context),
              20);
    params.border.BorderType = 0;
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, digital_clock::ClockBorderWidth(params),
                                         Axis::Horizontal, 10, &screen.display, &screen.context),
              16);
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, digital_clock::ClockBorderWidth(params),
                                         Axis::Vertical, 5, &screen.display, &screen.context),
              8);
}

TEST(DigitalClockForm, SpacingStaysInItsRange)
{
    EXPECT_EQ(digital_clock::ClampLineSpace(-3), 0);
    EXPECT_EQ(digital_clock::ClampLineSpace(150), 99);
    EXPECT_EQ(digital_clock::ClampLineSpace(42), 42);
}

TEST(DigitalClockForm, ListsOfDifferences)
{
    const QList<int> hours = digital_clock::HourDifferences();
    ASSERT_EQ(hours.size(), 49);
    EXPECT_EQ(hours.front(), 24);
    EXPECT_EQ(hours.back(), -24);
    const QList<int> minutes = digital_clock::MinuteDifferences();
    ASSERT_EQ(minutes.size(), 121);
    EXPECT_EQ(minutes.at(60), 0);
}

} // namespace
