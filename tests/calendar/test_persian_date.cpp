#include "calendar/persian_date.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(PersianDate, TheControllersTableAndShift)
{
    struct Case
    {
        CalendarDate gregorian;
        CalendarDate persian;
    };
    const Case cases[] = {
        {{2014, 3, 21}, {1393, 1, 1}}, // not shifted
        {{2014, 3, 20}, {1392, 12, 29}},
        {{2000, 3, 20}, {1379, 1, 1}}, // shifted to 21 March
        {{2000, 3, 19}, {1378, 12, 28}},
        {{2001, 1, 1}, {1379, 10, 12}}, // shifted to 2 January
        {{2000, 2, 28}, {1378, 12, 9}},
        {{2004, 2, 28}, {1382, 12, 9}},
        {{2004, 4, 30}, {1383, 2, 11}},  // shifted past the month's end to 1 May
        {{2001, 2, 28}, {1379, 12, 10}}, // shifted to 1 March
        // 31 December of a shifted year moves to 1 January: Dey 11.
        {{2000, 12, 31}, {1379, 10, 11}},
        {{2116, 12, 31}, {1495, 10, 11}},
        {{2000, 12, 30}, {1379, 10, 10}},
        {{2001, 12, 31}, {1380, 10, 10}}, // not shifted
        {{2120, 12, 31}, {1499, 10, 10}}, // the shift ends with 1495
        // A day beyond its month counts as the last day; from 2060 on February has 28 days.
        {{2023, 4, 31}, {1402, 2, 10}},
        {{2024, 2, 30}, {1402, 12, 10}},
        {{2060, 2, 29}, {1438, 12, 9}},
    };
    for (const Case& c : cases) {
        const auto persian = GregorianToPersian(c.gregorian);
        ASSERT_TRUE(persian.has_value());
        EXPECT_EQ(*persian, c.persian)
            << c.gregorian.year << '-' << c.gregorian.month << '-' << c.gregorian.day << " gave "
            << persian->year << '/' << persian->month << '/' << persian->day;
    }
}

TEST(PersianDate, EveryDayHasAMonthAndDay)
{
    for (int year = 1990; year <= 2130; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= GetMonthLength(year, month); ++day) {
                const auto persian = GregorianToPersian({year, month, day});
                ASSERT_TRUE(persian.has_value());
                ASSERT_GE(persian->month, 1) << year << '-' << month << '-' << day;
                ASSERT_LE(persian->month, 12);
                ASSERT_GE(persian->day, 1) << year << '-' << month << '-' << day;
                ASSERT_LE(persian->day, 31);
            }
        }
    }
}

TEST(PersianDate, DatesOutsideTheCalendarAreRefused)
{
    for (const CalendarDate& date :
         {CalendarDate{2020, 0, 1}, CalendarDate{2020, 13, 1}, CalendarDate{2020, 5, 0},
          CalendarDate{INT_MIN, 1, 1}, CalendarDate{INT_MAX, 12, 31}})
        EXPECT_FALSE(GregorianToPersian(date).has_value());
}

} // namespace
