#include "gregorian.h"

namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kFebruary = 2;
constexpr int kLongestMonth = 31;

int dayNumber(int year, int month, int day)
{
    return 365 * year + LeapDaysThrough(year - 1) + GetDayOfYear(year, month, day);
}

} // namespace

const std::array<std::int16_t, 12> MonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<std::int16_t, 12> MonthStarts = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LeapDaysThrough(int year)
{
    return year / 4 - year / 100 + year / 400;
}

int GetMonthLength(int year, int month)
{
    if (month < 1 || month > kMonthsPerYear)
        return 0;
    const int leapDay = (month == kFebruary && IsLeapYear(year)) ? 1 : 0;
    return MonthLengths[month - 1] + leapDay;
}

bool IsValidGregorianDate(int year, int month, int day)
{
    return day >= 1 && day <= GetMonthLength(year, month);
}

int GetDayOfYear(int year, int month, int day)
{
    if (month < 1 || month > kMonthsPerYear || day < 1 || day > kLongestMonth)
        return -1;
    const int leapDay = (month > kFebruary && IsLeapYear(year)) ? 1 : 0;
    return MonthStarts[month - 1] + day + leapDay;
}

int GetDaysBetween(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return dayNumber(y1, m1, d1) - dayNumber(y2, m2, d2);
}
