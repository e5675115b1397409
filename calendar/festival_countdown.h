#pragma once

// Which festival a calendar item shows, and in how many days. The controller counts down to the
// nearest festival of the item's list within 1000 days; the preview shows the same one.

#include "festival.h"
#include "gregorian.h"

#include <optional>
#include <span>

// Festivals further away than this are not counted down; the first of the list is then shown
// with this number.
inline constexpr int kFestivalHorizonDays = 1000;

struct FestivalCountdown
{
    int index = 0;                    // in the festival array
    int days = 0;                     // 0 on the festival's day
    std::optional<CalendarDate> date; // its Gregorian date; none when none is within the horizon
};

// The nearest festival on or after `today` (a Gregorian date): ties go to the earlier one in the
// array; when none comes within 1000 days, the first festival with 1000 days and no date.
// Lunar festivals fall on the date of the lunar month and day in each lunar year. Days are
// counted as the controller counts them, so that the preview shows what the screen shows: day 30
// of a 29-day lunar month is the next month's first day, and a Gregorian day a month lacks runs
// on into the next month (29 February of a common year is 1 March). Festivals with a day type,
// month or day out of range (lunar day 1-30, Gregorian 1-31) never come. nullopt when `today` has
// no lunar date (outside 2001-2050) or the array is empty.
std::optional<FestivalCountdown> FindShownFestival(const CalendarDate& today,
                                                   std::span<const FestivalRecord> festivals);
