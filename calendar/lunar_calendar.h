#pragma once

// The Chinese lunar calendar of 2000-2050 as the controller computes it: table-driven conversion
// between Gregorian and lunar dates, the 24 solar terms, and the stem-branch year with its
// zodiac animal. The same tables go to the controller with every calendar item, so the preview,
// the festival countdown and the screen agree.
//
// Every function returns 0 on success and -1 on failure unless said otherwise, and leaves its
// out-parameters untouched when it fails. No function reads outside its tables.

#include "gregorian.h"

#include <array>
#include <cstdint>

inline constexpr int kLunarFirstYear = 2000; // the tables start with this year
inline constexpr int kLunarLastYear = 2050;  // month bits and solar terms end with this year
inline constexpr int kLeapTableLastYear = 2051;
inline constexpr int kLunarTableYears = kLunarLastYear - kLunarFirstYear + 1;
inline constexpr int kSolarTermCount = 24;

// Per lunar year 2000-2051: 0 without a leap month, else the month L the leap month follows.
extern const std::array<std::int16_t, kLeapTableLastYear - kLunarFirstYear + 1> LunarLeapMonths;
// Per lunar year 2000-2050: bit i-1 set when sequential month i has 30 days, else 29.
extern const std::array<std::int16_t, kLunarTableYears> LunarMonthBits;
// Per Gregorian year 2000-2050 and month: the day of the month's first solar term in the high
// nibble, the day of its second term minus 15 in the low nibble (China Standard Time).
extern const std::array<std::array<std::int16_t, 12>, kLunarTableYears> SolarTermDays;

// The leap month of a lunar year 2000-2051, else 0.
int GetLeapMonth(int lunarYear);
// Days of a lunar year 2000-2050; 0 outside.
int GetLunarYearDays(int lunarYear);
// 29 or 30 for sequential month 1-12 (1-13 in a year with a leap month); -1 otherwise.
int GetLunarMonthDays(int lunarYear, int month);

// How a sequential month is written: the ordinary month 1-12 and whether it is the leap month
// (in 2023, sequential month 3 is the leap second month, 4 the third month).
struct WrittenLunarMonth
{
    int month = 0;
    bool leap = false;
};
WrittenLunarMonth GetWrittenLunarMonth(int lunarYear, int sequentialMonth);

// A Gregorian date of 2001-2050 to the lunar date (sequential month).
int SolarToLunar(CalendarDate& date);
// A lunar date (sequential month, day 1-30) of 2000-2050 to Gregorian; day 30 of a 29-day month
// is the next month's first day. The first day of lunar 2000 is not accepted.
int LunarToSolar(CalendarDate& date);

// The day of the month of solar term `term` 1-24 (1 = Minor Cold) in a year 2000-2050, else -1.
int GetSolarTermDay(int year, int term);
// The next solar term on or after a Gregorian date of 2000-2050: its index 0-23 (0 = Minor Cold)
// and the days until it (0 on the term's day). Fails after the last December term of 2050, for
// which the tables hold no next term.
int GetNextSolarTerm(int year, int month, int day, int& index, int& days);
// The stem 0-9 and branch 0-11 of the date's lunar year, and the zodiac animal 0-11, which
// changes at the start of spring rather than at the lunar new year.
int GetYearGanzhi(int year, int month, int day, int& stem, int& branch, int& zodiac);
