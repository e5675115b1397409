#include "calendar/lunar_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string dateText(const CalendarDate& d)
{
    return std::to_string(d.year) + '-' + std::to_string(d.month) + '-' + std::to_string(d.day);
}

CalendarDate lunarOf(CalendarDate gregorian)
{
    EXPECT_EQ(SolarToLunar(gregorian), 0) << dateText(gregorian);
    return gregorian;
}

TEST(LunarCalendar, KnownGregorianDatesConvert)
{
    struct Case
    {
        CalendarDate gregorian;
        CalendarDate lunar;
    };
    const Case cases[] = {
        {{2001, 1, 1}, {2000, 12, 7}},  // the first convertible day
        {{2026, 2, 17}, {2026, 1, 1}},  // a lunar new year
        {{2023, 3, 22}, {2023, 3, 1}},  // the first day of the leap second month
        {{2023, 4, 20}, {2023, 4, 1}},  // the third month after it
        {{2004, 2, 29}, {2004, 2, 10}}, // 29 February and the day after
        {{2004, 3, 1}, {2004, 2, 11}},
        {{2050, 12, 31}, {2050, 12, 18}}, // the last convertible day
        // 2013: the fourth month has 29 days, so the Dragon Boat Festival (5/5) is 12 June.
        {{2013, 5, 10}, {2013, 4, 1}},
        {{2013, 6, 7}, {2013, 4, 29}},
        {{2013, 6, 8}, {2013, 5, 1}},
        {{2013, 6, 12}, {2013, 5, 5}},
        {{2013, 7, 7}, {2013, 5, 30}},
        // 2025: the third month has 30 days, the fourth 29.
        {{2025, 4, 27}, {2025, 3, 30}},
        {{2025, 4, 28}, {2025, 4, 1}},
        {{2025, 5, 26}, {2025, 4, 29}},
        {{2025, 5, 27}, {2025, 5, 1}},
        {{2025, 5, 31}, {2025, 5, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lunarOf(c.gregorian), c.lunar) << dateText(c.gregorian);
}

TEST(LunarCalendar, SpringFestivalOfEveryYear)
{
    const CalendarDate newYears[] = {
        {2001, 1, 24}, {2002, 2, 12}, {2003, 2, 1},  {2004, 1, 22}, {2005, 2, 9},  {2006, 1, 29},
        {2007, 2, 18}, {2008, 2, 7},  {2009, 1, 26}, {2010, 2, 14}, {2011, 2, 3},  {2012, 1, 23},
        {2013, 2, 10}, {2014, 1, 31}, {2015, 2, 19}, {2016, 2, 8},  {2017, 1, 28}, {2018, 2, 16},
        {2019, 2, 5},  {2020, 1, 25}, {2021, 2, 12}, {2022, 2, 1},  {2023, 1, 22}, {2024, 2, 10},
        {2025, 1, 29}, {2026, 2, 17}, {2027, 2, 6},  {2028, 1, 26}, {2029, 2, 13}, {2030, 2, 3},
        {2031, 1, 23}, {2032, 2, 11}, {2033, 1, 31}, {2034, 2, 19}, {2035, 2, 8},  {2036, 1, 28},
        {2037, 2, 15}, {2038, 2, 4},  {2039, 1, 24}, {2040, 2, 12}, {2041, 2, 1},  {2042, 1, 22},
        {2043, 2, 10}, {2044, 1, 30}, {2045, 2, 17}, {2046, 2, 6},  {2047, 1, 26}, {2048, 2, 14},
        {2049, 2, 2},  {2050, 1, 23},
    };
    for (const CalendarDate& newYear : newYears) {
        CalendarDate lunar{newYear.year, 1, 1};
        ASSERT_EQ(LunarToSolar(lunar), 0) << newYear.year;
        EXPECT_EQ(lunar, newYear);
    }
}

TEST(LunarCalendar, EveryDayOf2001To2050RoundTrips)
{
    int days = 0;
    for (int year = 2001; year <= 2050; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= GetMonthLength(year, month); ++day) {
                const CalendarDate gregorian{year, month, day};
                CalendarDate date = gregorian;
                ASSERT_EQ(SolarToLunar(date), 0) << dateText(gregorian);
                ASSERT_EQ(LunarToSolar(date), 0) << dateText(gregorian);
                ASSERT_EQ(date, gregorian);
                ++days;
            }
        }
    }
    EXPECT_EQ(days, 18262);
}

TEST(LunarCalendar, OutOfRangeFailsAndLeavesTheDateAlone)
{
    const CalendarDate gregorian[] = {{2000, 6, 1}, {2051, 1, 1},  {2023, 2, 29}, {2023, 13, 1},
                                      {2023, 0, 5}, {2023, 4, 31}, {2023, 4, 0},  {-5, 1, 1}};
    for (CalendarDate date : gregorian) {
        const CalendarDate before = date;
        EXPECT_EQ(SolarToLunar(date), -1) << dateText(before);
        EXPECT_EQ(date, before);
    }
    // The base day, years beyond the tables, month 13 without a leap month, a day no lunar
    // month has, and nonsense.
    const CalendarDate lunar[] = {{2000, 1, 1},  {1999, 5, 5},  {2051, 1, 1}, {2024, 13, 1},
                                  {2023, 14, 1}, {2023, 3, 31}, {2023, 1, 0}, {2023, -1, 1}};
    for (CalendarDate date : lunar) {
        const CalendarDate before = date;
        EXPECT_EQ(LunarToSolar(date), -1) << dateText(before);
        EXPECT_EQ(date, before);
    }
}

TEST(LunarCalendar, DayThirtyOfAShortMonthIsTheNextMonthsFirstDay)
{
    // The leap second month of 2023 (sequential month 3) has 29 days; month 4 begins 20 April.
    CalendarDate date{2023, 3, 30};
    ASSERT_EQ(LunarToSolar(date), 0);
    EXPECT_EQ(date, (CalendarDate{2023, 4, 20}));
}

TEST(LunarCalendar, TableLookupsStayInsideTheTables)
{
    EXPECT_EQ(GetLeapMonth(2023), 2);
    EXPECT_EQ(GetLeapMonth(2033), 11);
    EXPECT_EQ(GetLeapMonth(2051), 0);
    EXPECT_EQ(GetLeapMonth(1999), 0);
    EXPECT_EQ(GetLeapMonth(2052), 0);
    EXPECT_EQ(GetLunarYearDays(2023), 384);
    EXPECT_EQ(GetLunarYearDays(2051), 0);
    EXPECT_EQ(GetLunarMonthDays(2023, 13), 30);
    EXPECT_EQ(GetLunarMonthDays(2024, 13), -1);
    EXPECT_EQ(GetLunarMonthDays(2024, 0), -1);
    EXPECT_EQ(GetLunarMonthDays(2051, 1), -1);
    EXPECT_EQ(GetLunarMonthDays(1999, 1), -1);
}

TEST(LunarCalendar, WrittenMonthAroundTheLeapMonth)
{
    struct Case
    {
        int year, sequential, month;
        bool leap;
    };
    const Case cases[] = {{2023, 2, 2, false},   {2023, 3, 2, true},    {2023, 4, 3, false},
                          {2023, 13, 12, false}, {2024, 12, 12, false}, {2033, 12, 11, true}};
    for (const Case& c : cases) {
        const WrittenLunarMonth written = GetWrittenLunarMonth(c.year, c.sequential);
        EXPECT_EQ(written.month, c.month) << c.year << '/' << c.sequential;
        EXPECT_EQ(written.leap, c.leap) << c.year << '/' << c.sequential;
    }
}

TEST(SolarTerms, TableKeepsTheControllersRowsAndTheCorrectedSeptember2050)
{
    struct Row
    {
        int year;
        std::array<int, 12> bytes;
    };
    const Row rows[] = {
        {2000, {0x66, 0x44, 0x55, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x88, 0x77, 0x76}},
        {2001, {0x55, 0x43, 0x55, 0x55, 0x56, 0x56, 0x78, 0x78, 0x78, 0x88, 0x77, 0x77}},
        {2002, {0x55, 0x44, 0x66, 0x55, 0x66, 0x66, 0x78, 0x88, 0x88, 0x88, 0x77, 0x77}},
        {2026, {0x55, 0x43, 0x55, 0x55, 0x56, 0x56, 0x78, 0x78, 0x78, 0x88, 0x77, 0x77}},
        // White Dew 2050 falls on 7 September.
        {2050, {0x55, 0x33, 0x55, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x88, 0x77, 0x77}},
    };
    for (const Row& row : rows) {
        for (int month = 0; month < 12; ++month)
            EXPECT_EQ(SolarTermDays[row.year - 2000][month], row.bytes[month])
                << row.year << '-' << month + 1;
    }
}

TEST(SolarTerms, DaysOfTermsFromTheNibbles)
{
    EXPECT_EQ(GetSolarTermDay(2000, 1), 6);
    EXPECT_EQ(GetSolarTermDay(2000, 2), 21);
    EXPECT_EQ(GetSolarTermDay(2050, 17), 7);
    EXPECT_EQ(GetSolarTermDay(2021, 24), 21); // the winter solstice at 23:59 China time
    for (const auto& [year, term] : {std::pair{1999, 1}, {2051, 1}, {2000, 0}, {2000, 25}})
        EXPECT_EQ(GetSolarTermDay(year, term), -1) << year << ' ' << term;
}

TEST(SolarTerms, NextTermAcrossMonthsAndYears)
{
    struct Case
    {
        CalendarDate date;
        int index, days;
    };
    const Case cases[] = {
        {{2023, 3, 22}, 6, 14}, // after the equinox: Pure Brightness on 5 April
        {{2026, 2, 4}, 2, 0},   // the start of spring itself
        {{2026, 2, 3}, 2, 1},
        {{2024, 2, 20}, 4, 14},  // after Rain Water: 29 days of February 2024, then 5 March
        {{2023, 2, 20}, 4, 14},  // 28 days of February 2023, then 6 March
        {{2000, 12, 22}, 0, 14}, // after the winter solstice: Minor Cold on 5 January 2001
        {{2050, 12, 22}, 23, 0}, // the last term in the tables
    };
    for (const Case& c : cases) {
        int index = -5, days = -5;
        ASSERT_EQ(GetNextSolarTerm(c.date.year, c.date.month, c.date.day, index, days), 0)
            << dateText(c.date);
        EXPECT_EQ(index, c.index) << dateText(c.date);
        EXPECT_EQ(days, c.days) << dateText(c.date);
    }
    // No term after the tables' last one, and nothing outside them.
    for (const CalendarDate& date :
         {CalendarDate{2050, 12, 23}, CalendarDate{2050, 12, 31}, CalendarDate{1999, 12, 31},
          CalendarDate{2051, 1, 1}, CalendarDate{2023, 2, 30}, CalendarDate{2023, 13, 1}}) {
        int index = -5, days = -5;
        EXPECT_EQ(GetNextSolarTerm(date.year, date.month, date.day, index, days), -1)
            << dateText(date);
        EXPECT_EQ(index, -5);
        EXPECT_EQ(days, -5);
    }
}

TEST(YearGanzhi, ZodiacChangesAtTheStartOfSpring)
{
    struct Case
    {
        CalendarDate date;
        int stem, branch, zodiac;
    };
    const Case cases[] = {
        {{2026, 2, 17}, 2, 6, 6},  // 丙午, horse
        {{2026, 2, 10}, 1, 5, 6},  // after spring, before new year: 乙巳 but already the horse
        {{2026, 2, 3}, 1, 5, 5},   // before both: 乙巳, snake
        {{2023, 1, 25}, 9, 3, 2},  // new year passed, spring not yet: 癸卯 but still the tiger
        {{2023, 2, 4}, 9, 3, 3},   // 癸卯, rabbit from the start of spring
        {{2024, 2, 10}, 0, 4, 4},  // 甲辰 dragon
        {{2020, 1, 28}, 6, 0, 11}, // 庚子 before spring: still the pig (branch 0 wraps to 11)
        {{2032, 2, 5}, 7, 11, 0},  // 辛亥 after spring, before new year: the rat (wraps to 0)
    };
    for (const Case& c : cases) {
        int stem = -1, branch = -1, zodiac = -1;
        ASSERT_EQ(GetYearGanzhi(c.date.year, c.date.month, c.date.day, stem, branch, zodiac), 0)
            << dateText(c.date);
        EXPECT_EQ(stem, c.stem) << dateText(c.date);
        EXPECT_EQ(branch, c.branch) << dateText(c.date);
        EXPECT_EQ(zodiac, c.zodiac) << dateText(c.date);
    }
    int stem = -1, branch = -1, zodiac = -1;
    EXPECT_EQ(GetYearGanzhi(2000, 6, 1, stem, branch, zodiac), -1);
    EXPECT_EQ(GetYearGanzhi(2051, 6, 1, stem, branch, zodiac), -1);
    EXPECT_EQ(stem + branch + zodiac, -3);
}

} // namespace
