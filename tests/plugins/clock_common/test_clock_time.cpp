// The moment a clock shows and how its texts are written: the time difference applied in the
// machine's time zone, and the patterns written with the program's own English names.

#include "plugins/clock_common/clock_time.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using clock_common::ClockFields;
using clock_common::WallClockReading;

QString shiftedText(const WallClockReading& now, int diffHour, int diffMin)
{
    const auto fields =
        clock_common::LocalClockFields(clock_common::ShiftedClockTime(now, diffHour, diffMin));
    if (!fields)
        return QStringLiteral("(no time)");
    return clock_common::FormatClockPattern(u"%Y/%m/%d %H:%M:%S %A", *fields);
}

TEST(ClockTime, TheDifferenceMovesCalendarTimeInTheMachinesZone)
{
    struct ZoneCase
    {
        const char* zone;
        WallClockReading now;
        int diffHour;
        int diffMin;
        const char16_t* shown;
    };
    const ZoneCase cases[] = {
        // One hour after 01:30 on the night the clocks go forward is 03:30.
        {"Europe/Berlin", {2025, 3, 30, 1, 30, 0}, 1, 0, u"2025/03/30 03:30:00 Sunday"},
        {"Asia/Kolkata", {2025, 1, 1, 0, 10, 0}, 0, -30, u"2024/12/31 23:40:00 Tuesday"},
        {"America/St_Johns", {2025, 7, 1, 12, 0, 0}, -13, 0, u"2025/06/30 23:00:00 Monday"},
        {"UTC", {2024, 12, 31, 23, 30, 0}, 1, 0, u"2025/01/01 00:30:00 Wednesday"},
        {"UTC", {2025, 3, 1, 0, 0, 0}, -24, -60, u"2025/02/27 23:00:00 Thursday"},
        // A reading before 1900 counts from 1970.
        {"UTC", {1850, 6, 1, 12, 0, 0}, 1, 1, u"1970/01/01 01:01:00 Thursday"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.zone);
        const testsupport::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(shiftedText(c.now, c.diffHour, c.diffMin), QString::fromUtf16(c.shown));
    }
    EXPECT_EQ(clock_common::ShiftedClockTime({1850, 6, 1, 12, 0, 0}, -1, -30), -5400);
}

TEST(ClockTime, PatternsUseTheProgramsEnglishNames)
{
    const ClockFields afternoon{{2025, 3, 5, 13, 5, 9}, 3};
    EXPECT_EQ(
        clock_common::FormatClockPattern(u"%Y-%m-%d %H:%M:%S %I %p %a %A %b %B %% x", afternoon),
        u"2025-03-05 13:05:09 01 PM Wed Wednesday Mar March % x");
    const struct
    {
        int hour;
        const char16_t* shown;
    } twelveHours[] = {{0, u"12 AM"}, {11, u"11 AM"}, {12, u"12 PM"}, {23, u"11 PM"}};
    for (const auto& c : twelveHours) {
        ClockFields fields = afternoon;
        fields.hour = c.hour;
        EXPECT_EQ(clock_common::FormatClockPattern(u"%I %p", fields), QString::fromUtf16(c.shown));
    }
    // An unknown conversion writes nothing; a '%' at the end is copied.
    EXPECT_EQ(clock_common::FormatClockPattern(u"a%qb%", afternoon), u"ab%");
    // Fields outside their ranges write no name rather than reading past a table.
    const ClockFields broken{{2025, 13, 5, 13, 5, 9}, 9};
    EXPECT_EQ(clock_common::FormatClockPattern(u"[%b%B%a%A]", broken), u"[]");
}

TEST(ClockTime, DateStylesOfBothClocks)
{
    const ClockFields day{{2025, 4, 2, 9, 8, 7}, 3};
    const char16_t* expected[] = {u"2025/04/02",
                                  u"04/02/2025",
                                  u"02/04/2025",
                                  u"Apr 02,2025",
                                  u"02 April,2025",
                                  u"2025年04月02日",
                                  u"04月02日",
                                  u"1404/1/13",
                                  u"2025",
                                  u"04",
                                  u"02"};
    for (int style = 0; style < clock_common::kClockDateStyleCount; ++style)
        EXPECT_EQ(clock_common::FormatClockDate(style, day), QString::fromUtf16(expected[style]))
            << style;
    EXPECT_EQ(clock_common::FormatClockDate(-1, day), QString());
    EXPECT_EQ(clock_common::FormatClockDate(11, day), QString());
}

TEST(ClockTime, CalendarTimeBreaksDownIntoLocalFields)
{
    const testsupport::ScopedTimeZone zone("Asia/Kolkata");
    const auto fields = clock_common::LocalClockFields(0);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->year, 1970);
    EXPECT_EQ(fields->hour, 5);
    EXPECT_EQ(fields->minute, 30);
    EXPECT_EQ(fields->weekDay, 4);
}

} // namespace
