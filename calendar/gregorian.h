#pragma once

// Gregorian day arithmetic shared by the lunar and Persian conversions and the festival
// countdown. Plain functions on integers; nothing here allocates or keeps state.

#include <array>
#include <cstdint>

// A year, month and day. In a Gregorian date the month is 1-12; in a lunar date it is the
// sequential month 1-13 of the lunar year (the leap month counted in its place).
struct CalendarDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Days of each month of a common year, and the days before each month.
extern const std::array<std::int16_t, 12> MonthLengths;
extern const std::array<std::int16_t, 12> MonthStarts;

bool IsLeapYear(int year);
// Leap days from year 1 up to and including `year`; 0 for year 0.
int LeapDaysThrough(int year);
// Days of `month` in `year` (29 for February of a leap year); 0 for a month outside 1-12.
int GetMonthLength(int year, int month);
// True when month and day name a day that exists in `year`.
bool IsValidGregorianDate(int year, int month, int day);
// MonthStarts[month - 1] + day, one more after February of a leap year; -1 for a month outside
// 1-12 or a day outside 1-31 (a day the month lacks counts on into the next month).
int GetDayOfYear(int year, int month, int day);
// The day number of the first date minus that of the second: positive when the first is later.
// Both dates must be valid.
int GetDaysBetween(int y1, int m1, int d1, int y2, int m2, int d2);
