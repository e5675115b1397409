#include "festival_countdown.h"

#include "lunar_calendar.h"

namespace {

// The first candidate year and the next three: the fourth year beyond it always lies more than
// 1000 days ahead, but the third may not (29 February seen from 31 December is 790 days away).
constexpr int kYearsToTry = 4;
constexpr int kLunarMonths = 12;
constexpr int kLongestLunarMonthDays = 30;
constexpr int kLongestMonthDays = 31;

// The Gregorian date of a lunar month and day in lunar year `year`, counted as the controller
// counts: day 30 of a 29-day month is the next month's first day. nullopt when the date cannot
// be converted (beyond the tables, or the first day of lunar 2000).
std::optional<CalendarDate> lunarFestivalDate(int year, int month, int day)
{
    const int leapMonth = GetLeapMonth(year);
    const int sequential = (leapMonth != 0 && leapMonth < month) ? month + 1 : month;
    CalendarDate date{year, sequential, day};
    if (LunarToSolar(date) != 0)
        return std::nullopt;
    return date;
}

// A Gregorian month and day in `year`, counted by day number as the controller counts: a day the
// month lacks runs on into the next month (29 February of a common year is 1 March).
CalendarDate gregorianFestivalDate(int year, int month, int day)
{
    while (day > GetMonthLength(year, month)) {
        day -= GetMonthLength(year, month);
        ++month;
    }
    return {year, month, day};
}

std::optional<CalendarDate> festivalDate(const FestivalRecord& festival, int year)
{
    if (festival.dayType == static_cast<std::int32_t>(FestivalDayType::Lunar))
        return lunarFestivalDate(year, festival.month, festival.day);
    return gregorianFestivalDate(year, festival.month, festival.day);
}

bool inRange(const FestivalRecord& festival)
{
    if (festival.dayType == static_cast<std::int32_t>(FestivalDayType::Lunar))
        return festival.month >= 1 && festival.month <= kLunarMonths && festival.day >= 1 &&
               festival.day <= kLongestLunarMonthDays;
    return festival.dayType == static_cast<std::int32_t>(FestivalDayType::Gregorian) &&
           festival.month >= 1 && festival.month <= 12 && festival.day >= 1 &&
           festival.day <= kLongestMonthDays;
}

// The first date of the festival on or after today, with the days until it.
std::optional<FestivalCountdown> nextOccurrence(const CalendarDate& today, int lunarYear,
                                                const FestivalRecord& festival)
{
    if (!inRange(festival))
        return std::nullopt;
    const bool lunar = festival.dayType == static_cast<std::int32_t>(FestivalDayType::Lunar);
    const int firstYear = lunar ? lunarYear : today.year;
    for (int year = firstYear; year < firstYear + kYearsToTry; ++year) {
        const std::optional<CalendarDate> date = festivalDate(festival, year);
        if (!date) {
            if (year > kLunarLastYear)
                return std::nullopt; // beyond the lunar tables: no later year either
            continue;                // the base day of the tables: the next year has the date
        }
        const int days =
            GetDaysBetween(date->year, date->month, date->day, today.year, today.month, today.day);
        if (days >= 0)
            return FestivalCountdown{0, days, date};
    }
    return std::nullopt;
}

} // namespace

std::optional<FestivalCountdown> FindShownFestival(const CalendarDate& today,
                                                   std::span<const FestivalRecord> festivals)
{
    CalendarDate lunarToday = today;
    if (festivals.empty() || SolarToLunar(lunarToday) != 0)
        return std::nullopt;
    FestivalCountdown shown{0, kFestivalHorizonDays, std::nullopt};
    for (std::size_t i = 0; i < festivals.size(); ++i) {
        const auto next = nextOccurrence(today, lunarToday.year, festivals[i]);
        if (next && next->days < shown.days)
            shown = {static_cast<int>(i), next->days, next->date};
    }
    return shown;
}
