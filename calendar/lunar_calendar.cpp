#include "lunar_calendar.h"

#include <bit>

namespace {

constexpr int kSpringStartMonth = 2;     // the start of spring is February's first term
constexpr int kNoSpringStartDay = 255;   // for years without terms: never before spring
constexpr int kSecondTermDayOffset = 15; // the low nibble counts from the 15th
constexpr int kStemBranchCycle = 60;
constexpr int kStemCount = 10;
constexpr int kBranchCount = 12;
constexpr int kCycleStartYear = 4; // the year 4 began a stem-branch cycle
constexpr int kDecember = 12;
constexpr int kJanuaryLength = 31;
// 5 February 2000, the first day of lunar 2000, is day-of-year 36.
constexpr int kBaseDayOfYear = 36;
// Leap days up to the end of 1999.
constexpr int kLeapDaysThrough1999 = 484;
constexpr int kDaysPer400Years = 146097;
constexpr int kLongestLunarMonth = 30;

bool inTable(int year)
{
    return year >= kLunarFirstYear && year <= kLunarLastYear;
}

int monthCount(int lunarYear)
{
    return GetLeapMonth(lunarYear) != 0 ? 13 : 12;
}

// Splits day `n` (1-based) of lunar year `year` into the sequential month and its day.
int splitLunarDayOfYear(int year, int n, CalendarDate& date)
{
    if (n < 1 || n > GetLunarYearDays(year))
        return -1;
    int month = 1;
    while (n > GetLunarMonthDays(year, month)) {
        n -= GetLunarMonthDays(year, month);
        ++month;
    }
    date = {year, month, n};
    return 0;
}

// Splits Gregorian day-of-year `n` into month and day.
int splitDayOfYear(int year, int n, CalendarDate& date)
{
    const bool leap = IsLeapYear(year);
    if (n < 1 || n > (leap ? 366 : 365))
        return -1;
    int month = 1;
    for (int m = kDecember; m >= 2; --m) {
        if (MonthStarts[m - 1] < n) {
            month = m;
            break;
        }
    }
    int day = n - MonthStarts[month - 1];
    if (leap && month > 2)
        --day;
    if (day == 0) {
        --month;
        day = GetMonthLength(year, month);
    }
    date = {year, month, day};
    return 0;
}

} // namespace

// clang-format off
const std::array<std::int16_t, kLeapTableLastYear - kLunarFirstYear + 1> LunarLeapMonths = {
    0, 4, 0, 0, 2, 0, 7, 0, 0, 5, 0, 0, 4, 0, 9, 0, 0, 6, 0, 0, 4, 0, 0, 2, 0, 6,
    0, 0, 5, 0, 0, 3, 0, 11, 0, 0, 6, 0, 0, 5, 0, 0, 2, 0, 7, 0, 0, 5, 0, 0, 3, 0};

const std::array<std::int16_t, kLunarTableYears> LunarMonthBits = {
    0x693, 0x152B, 0x52B, 0xA5B, 0x155A, 0x56A, 0x1B55, 0xBA4, 0xB49, 0x1A93, // 2000
    0xA95, 0x52D, 0xAAD,
    0xAB5, // 2013: astronomically months 4 and 5 have 29 and 30 days (Dragon Boat on 12 June)
    0x15AA, 0x5D2, 0xDA5, 0x1D4A, 0xD4A, 0xC95,                             // 2014
    0x152E, 0x556, 0xAB5, 0x15B2, 0x6D2,
    0xEA5, // 2025: astronomically months 3 and 4 have 30 and 29 days
    0x725, 0x64B, 0xC97, 0xCAB,                                              // 2026
    0x55A, 0xAD6, 0xB69, 0x1752, 0xB52, 0xB25, 0x1A4B, 0xA4B, 0x4AB, 0x55B, // 2030
    0x5AD, 0xB6A, 0x1B52, 0xD92, 0x1D25, 0xD25, 0xA55, 0x14AD, 0x4B6, 0x5B5, // 2040
    0xDAA};                                                                  // 2050

const std::array<std::array<std::int16_t, 12>, kLunarTableYears> SolarTermDays = {{
#include "solar_term_days.inc"
}};
// clang-format on

int GetLeapMonth(int lunarYear)
{
    if (lunarYear < kLunarFirstYear || lunarYear > kLeapTableLastYear)
        return 0;
    return LunarLeapMonths[lunarYear - kLunarFirstYear];
}

int GetLunarYearDays(int lunarYear)
{
    if (!inTable(lunarYear))
        return 0;
    const auto bits = static_cast<std::uint16_t>(LunarMonthBits[lunarYear - kLunarFirstYear]);
    return std::popcount(bits) + 29 * monthCount(lunarYear);
}

int GetLunarMonthDays(int lunarYear, int month)
{
    if (!inTable(lunarYear) || month < 1 || month > monthCount(lunarYear))
        return -1;
    const int bits = LunarMonthBits[lunarYear - kLunarFirstYear];
    return (bits >> (month - 1)) & 1 ? 30 : 29;
}

WrittenLunarMonth GetWrittenLunarMonth(int lunarYear, int sequentialMonth)
{
    const int leapMonth = GetLeapMonth(lunarYear);
    if (leapMonth == 0 || sequentialMonth <= leapMonth)
        return {sequentialMonth, false};
    if (sequentialMonth == leapMonth + 1)
        return {leapMonth, true};
    return {sequentialMonth - 1, false};
}

int SolarToLunar(CalendarDate& date)
{
    const int year = date.year;
    if (year <= kLunarFirstYear || year > kLunarLastYear ||
        !IsValidGregorianDate(year, date.month, date.day))
        return -1;
    const int daysFromBase = 365 * (year - kLunarFirstYear) +
                             (LeapDaysThrough(year - 1) - kLeapDaysThrough1999) +
                             GetDayOfYear(year, date.month, date.day) - kBaseDayOfYear;
    int n = daysFromBase + 1;
    int lunarYear = kLunarFirstYear;
    while (inTable(lunarYear) && n > GetLunarYearDays(lunarYear)) {
        n -= GetLunarYearDays(lunarYear);
        ++lunarYear;
    }
    return splitLunarDayOfYear(lunarYear, n, date);
}

int LunarToSolar(CalendarDate& date)
{
    const int lunarYear = date.year;
    // Day 30 of a 29-day month counts on into the next month's first day, as the controller
    // counts a festival on it.
    if (GetLunarMonthDays(lunarYear, date.month) < 0 || date.day < 1 ||
        date.day > kLongestLunarMonth)
        return -1;
    int offset = date.day - 1;
    for (int y = kLunarFirstYear; y < lunarYear; ++y)
        offset += GetLunarYearDays(y);
    for (int m = 1; m < date.month; ++m)
        offset += GetLunarMonthDays(lunarYear, m);
    if (offset <= 0)
        return -1;
    // Day number counted from 1 January 2000 = 1, then split into year and day-of-year.
    const int d = offset + kBaseDayOfYear;
    const int inCycle = d % kDaysPer400Years;
    const int year = kLunarFirstYear + inCycle / 365 + 400 * (d / kDaysPer400Years);
    const int leapDaysBefore = LeapDaysThrough(year - 1) - kLeapDaysThrough1999;
    const int remainder = inCycle % 365;
    if (leapDaysBefore < remainder)
        return splitDayOfYear(year, remainder - leapDaysBefore, date);
    const int previousYearDays = IsLeapYear(year - 1) ? 366 : 365;
    return splitDayOfYear(year - 1, remainder - leapDaysBefore + previousYearDays, date);
}

int GetSolarTermDay(int year, int term)
{
    if (!inTable(year) || term < 1 || term > kSolarTermCount)
        return -1;
    const int packed = SolarTermDays[year - kLunarFirstYear][(term - 1) / 2];
    return term % 2 == 1 ? (packed >> 4) & 0xF : (packed & 0xF) + kSecondTermDayOffset;
}

int GetNextSolarTerm(int year, int month, int day, int& index, int& days)
{
    if (!inTable(year) || !IsValidGregorianDate(year, month, day))
        return -1;
    const int first = GetSolarTermDay(year, 2 * month - 1);
    const int second = GetSolarTermDay(year, 2 * month);
    int nextIndex = 0;
    int nextDays = 0;
    if (day <= first) {
        nextIndex = 2 * month - 2;
        nextDays = first - day;
    } else if (day <= second) {
        nextIndex = 2 * month - 1;
        nextDays = second - day;
    } else if (month == kDecember) {
        const int nextJanuary = GetSolarTermDay(year + 1, 1);
        if (nextJanuary < 0)
            return -1;
        nextIndex = 0;
        nextDays = nextJanuary + kJanuaryLength - day;
    } else {
        nextIndex = 2 * month;
        nextDays = GetSolarTermDay(year, 2 * month + 1) + GetMonthLength(year, month) - day;
    }
    index = nextIndex;
    days = nextDays;
    return 0;
}

int GetYearGanzhi(int year, int month, int day, int& stem, int& branch, int& zodiac)
{
    const int springDay =
        inTable(year) ? GetSolarTermDay(year, 2 * kSpringStartMonth - 1) : kNoSpringStartDay;
    const bool afterSpring =
        !(month < kSpringStartMonth || (month == kSpringStartMonth && day < springDay));
    CalendarDate lunar{year, month, day};
    if (SolarToLunar(lunar) != 0)
        return -1;
    const int k = (lunar.year - kCycleStartYear) % kStemBranchCycle;
    const int yearBranch = k % kBranchCount;
    int animal = yearBranch;
    if (lunar.year == year && !afterSpring)
        animal = (yearBranch + kBranchCount - 1) % kBranchCount;
    else if (lunar.year == year - 1 && afterSpring)
        animal = (yearBranch + 1) % kBranchCount;
    stem = k % kStemCount;
    branch = yearBranch;
    zodiac = animal;
    return 0;
}
