#include "persian_date.h"

#include <algorithm>
#include <array>

namespace {

// One row per Gregorian month: below `boundary` the date lies in `before` (day + beforeAdd),
// else in `after` (day - afterSubtract). The Persian year is the Gregorian year minus
// `yearOffset`, or minus `yearOffsetBefore` below the boundary.
struct BoundaryRow
{
    int boundary;
    int before;
    int beforeAdd;
    int after;
    int afterSubtract;
    int yearOffsetBefore;
    int yearOffset;
};

constexpr std::array<BoundaryRow, 12> kBoundaries = {{
    {21, 10, 10, 11, 20, 622, 622},
    {20, 11, 11, 12, 19, 622, 622},
    {21, 12, 9, 1, 20, 622, 621},
    {21, 1, 11, 2, 20, 621, 621},
    {22, 2, 10, 3, 21, 621, 621},
    {22, 3, 10, 4, 21, 621, 621},
    {23, 4, 9, 5, 22, 621, 621},
    {23, 5, 9, 6, 22, 621, 621},
    {23, 6, 9, 7, 22, 621, 621},
    {23, 7, 8, 8, 22, 621, 621},
    {22, 8, 9, 9, 21, 621, 621},
    {22, 9, 9, 10, 21, 621, 621},
}};

// The last day of each month that the shift still moves forward within the month.
constexpr std::array<int, 12> kShiftLimits = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Years further out are refused: far beyond any clock, and the year arithmetic stays exact.
constexpr int kYearLimit = 1000000;
// The controller's leap-year test stops at 2059.
constexpr int kLastLeapTestYear = 2059;
// The 30 Persian years 1379, 1383, ..., 1495 are shifted one day forward.
constexpr int kFirstShiftedYear = 1379;
constexpr int kLastShiftedYear = 1495;
constexpr int kShiftPeriod = 4;
// Before 20 March the Persian year is the Gregorian year - 622, from then on - 621.
constexpr int kNewYearMonth = 3;
constexpr int kNewYearDay = 20;
constexpr int kYearOffsetBeforeNewYear = 622;
constexpr int kYearOffsetFromNewYear = 621;
// 31 December shifted forward is 1 January of the next year: Dey 11.
constexpr int kDey = 10;
constexpr int kDeyElevenDay = 11;

bool isShiftedYear(int persianYear)
{
    return persianYear >= kFirstShiftedYear && persianYear <= kLastShiftedYear &&
           (persianYear - kFirstShiftedYear) % kShiftPeriod == 0;
}

} // namespace

std::optional<CalendarDate> GregorianToPersian(const CalendarDate& gregorian)
{
    int month = gregorian.month;
    if (month < 1 || month > 12 || gregorian.day < 1 || gregorian.year < -kYearLimit ||
        gregorian.year > kYearLimit)
        return std::nullopt;
    const int year = gregorian.year;
    int day = std::min(gregorian.day, GetMonthLength(std::min(year, kLastLeapTestYear), month));

    const bool beforeNewYear =
        month < kNewYearMonth || (month == kNewYearMonth && day < kNewYearDay);
    const int provisionalYear =
        year - (beforeNewYear ? kYearOffsetBeforeNewYear : kYearOffsetFromNewYear);
    if (isShiftedYear(provisionalYear)) {
        if (day < kShiftLimits[month - 1]) {
            ++day;
        } else {
            day = 1;
            ++month;
        }
    }
    if (month > 12)
        return CalendarDate{year - kYearOffsetFromNewYear, kDey, kDeyElevenDay};

    const BoundaryRow& row = kBoundaries[month - 1];
    if (day < row.boundary)
        return CalendarDate{year - row.yearOffsetBefore, row.before, day + row.beforeAdd};
    return CalendarDate{year - row.yearOffset, row.after, day - row.afterSubtract};
}
