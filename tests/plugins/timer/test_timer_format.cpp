// The clock's date, week and time texts at fixed readings, in fixed time zones, and the names the
// controller receives as glyph cells.

#include "plugins/timer/timer_format.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using timer::WallClockReading;

TimerItemParams clock(int dateStyle, int weekStyle, int timeStyle, int diffHour = 0,
                      int diffMin = 0)
{
    TimerItemParams params;
    params.DateStyle = std::int8_t(dateStyle);
    params.WeekStyle = std::int8_t(weekStyle);
    params.TimeStyle = std::int8_t(timeStyle);
    params.DiffHour = std::int8_t(diffHour);
    params.DiffMin = std::int8_t(diffMin);
    return params;
}

struct TextCase
{
    const char* what;
    WallClockReading now;
    TimerItemParams params;
    const char16_t* date;
    const char16_t* week;
    const char16_t* time;
};

TEST(TimerFormat, TextsOfTheStylesAtFixedReadings)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const TextCase cases[] = {
        {"afternoon, AM/PM after",
         {2025, 3, 5, 13, 5, 0},
         clock(3, 2, 6),
         u"Mar 05,2025",
         u"Wednesday",
         u"01:05 PM"},
        {"afternoon, AM/PM before",
         {2025, 3, 5, 13, 5, 0},
         clock(4, 1, 7),
         u"05 March,2025",
         u"Wed",
         u"PM 01:05"},
        {"midnight is 12 AM",
         {2025, 3, 5, 0, 7, 0},
         clock(0, 0, 6),
         u"2025/03/05",
         u"星期三",
         u"12:07 AM"},
        {"one hour ahead crosses midnight",
         {2024, 12, 31, 23, 30, 0},
         clock(1, 11, 0, 1),
         u"01/01/2025",
         u"miércoles",
         u"00:30:00"},
        {"25 hours back",
         {2025, 3, 1, 0, 0, 0},
         clock(2, 5, 2, -24, -60),
         u"27/02/2025",
         u"Чт",
         u"23时00分00秒"},
        {"Turkish Tuesday keeps its dotless i",
         {2025, 3, 4, 9, 8, 7},
         clock(5, 3, 4),
         u"2025年03月04日",
         u"Salı",
         u"09時08分07秒"},
        {"short Chinese and Japanese forms",
         {2025, 3, 4, 9, 8, 7},
         clock(6, 10, 3),
         u"03月04日",
         u"かようび",
         u"09时08分"},
        {"year, month, day alone",
         {2025, 11, 9, 18, 0, 59},
         clock(8, 12, 5),
         u"2025",
         u"Neděle",
         u"18時00分"},
        {"Persian date without leading zeros",
         {2025, 4, 2, 9, 8, 7},
         clock(7, 0, 1),
         u"1404/1/13",
         u"星期三",
         u"09:08"},
        {"out of the lists", {2025, 3, 4, 9, 8, 7}, clock(11, 13, 8), u"", u"", u""},
        {"a year before 1900 counts from 1970",
         {1850, 6, 1, 12, 0, 0},
         clock(0, 2, 0, 1, 1),
         u"1970/01/01",
         u"Thursday",
         u"01:01:00"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(timer::FormatClockText(u"date", c.params, c.now), QString::fromUtf16(c.date));
        EXPECT_EQ(timer::FormatClockText(u"week", c.params, c.now), QString::fromUtf16(c.week));
        EXPECT_EQ(timer::FormatClockText(u"time", c.params, c.now), QString::fromUtf16(c.time));
        EXPECT_EQ(timer::FormatClockText(u"Date", c.params, c.now), QString());
    }
}

TEST(TimerFormat, TheDifferenceMovesCalendarTimeInTheMachinesZone)
{
    struct ZoneCase
    {
        const char* zone;
        WallClockReading now;
        int diffHour;
        int diffMin;
        const char16_t* dateAndTime;
    };
    const ZoneCase cases[] = {
        // One hour after 01:30 on the night the clocks go forward is 03:30.
        {"Europe/Berlin", {2025, 3, 30, 1, 30, 0}, 1, 0, u"2025/03/30 03:30:00"},
        {"Asia/Kolkata", {2025, 1, 1, 0, 10, 0}, 0, -30, u"2024/12/31 23:40:00"},
        {"America/St_Johns", {2025, 7, 1, 12, 0, 0}, -13, 0, u"2025/06/30 23:00:00"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.zone);
        const testsupport::ScopedTimeZone zone(c.zone);
        const TimerItemParams params = clock(0, 0, 0, c.diffHour, c.diffMin);
        EXPECT_EQ(timer::FormatClockText(u"date", params, c.now) + u' '
                      + timer::FormatClockText(u"time", params, c.now),
                  QString::fromUtf16(c.dateAndTime));
    }
}

TEST(TimerFormat, GlyphNamesOfTheControllerCells)
{
    EXPECT_EQ(timer::FillWeekNames(1).join(u','), u"Sun,Mon,Tue,Wed,Thu,Fri,Sat");
    EXPECT_EQ(timer::FillWeekNames(3).at(2), u"Sali");
    EXPECT_EQ(timer::FillWeekNames(4).at(2), u"سه شنبه");
    EXPECT_TRUE(timer::FillWeekNames(13).isEmpty());
    EXPECT_TRUE(timer::FillWeekNames(-1).isEmpty());

    const QStringList shortMonths = timer::FillMonthNames(3);
    ASSERT_EQ(shortMonths.size(), 12);
    EXPECT_EQ(shortMonths.front(), u"Jan ");
    EXPECT_EQ(shortMonths.back(), u"Dec ");
    const QStringList longMonths = timer::FillMonthNames(4);
    ASSERT_EQ(longMonths.size(), 12);
    EXPECT_EQ(longMonths.at(8), u" September");
    EXPECT_TRUE(timer::FillMonthNames(0).isEmpty());

    EXPECT_EQ(timer::AmGlyphText(6) + timer::PmGlyphText(6), u" AM PM");
    for (int style : {0, 7, 8})
        EXPECT_EQ(timer::AmGlyphText(style) + timer::PmGlyphText(style), u"AM PM ");
}

} // namespace
