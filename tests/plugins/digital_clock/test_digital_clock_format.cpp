// The clock's date, week and time texts at fixed readings, in fixed time zones, and the names the
// controller receives as glyph cells.

#include "plugins/digital_clock/digital_clock_format.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using clock_common::WallClockReading;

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

TEST(DigitalClockFormat, TextsOfTheStylesAtFixedReadings)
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
        EXPECT_EQ(digital_clock::FormatClockText(u"date", c.params, c.now),
                  QString::fromUtf16(c.date));
        EXPECT_EQ(digital_clock::FormatClockText(u"week", c.params, c.now),
                  QString::fromUtf16(c.week));
        EXPECT_EQ(digital_clock::FormatClockText(u"time", c.params, c.now),
                  QString::fromUtf16(c.time));
        EXPECT_EQ(digital_clock::FormatClockText(u"Date", c.params, c.now), QString());
    }
}

TEST(DigitalClockFormat, GlyphNamesOfTheControllerCells)
{
    EXPECT_EQ(digital_clock::WeekGlyphNames(1).join(u','), u"Sun,Mon,Tue,Wed,Thu,Fri,Sat");
    // The digital clock's cells spell the Turkish Tuesday with a plain i, its text does not.
    EXPECT_EQ(digital_clock::WeekGlyphNames(3).at(2), u"Sali");
    EXPECT_EQ(digital_clock::WeekGlyphNames(3).at(1), u"Pazartesi");
    EXPECT_EQ(digital_clock::WeekGlyphNames(4).at(2), u"سه شنبه");
    EXPECT_TRUE(digital_clock::WeekGlyphNames(13).isEmpty());
    EXPECT_TRUE(digital_clock::WeekGlyphNames(-1).isEmpty());

    EXPECT_EQ(digital_clock::AmGlyphText(6) + digital_clock::PmGlyphText(6), u" AM PM");
    for (int style : {0, 7, 8})
        EXPECT_EQ(digital_clock::AmGlyphText(style) + digital_clock::PmGlyphText(style), u"AM PM ");
}

} // namespace
