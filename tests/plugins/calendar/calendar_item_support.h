#pragma once

// A calendar item for the renderer's tests: the record with a festival array of its own, as the
// program's area keeps one, in the program's LED face.

#include "calendar/festival.h"
#include "plugin-api/item/item_params_calendar.h"

#include <QString>

#include <array>
#include <vector>

namespace calendartest {

// A festival of the item's array: number 1, own, the name and date given.
FestivalRecord festival(const QString& name, FestivalDayType dayType, int month, int day,
                        int colour = 0);

// The record points at its own array, so the item is neither copied nor moved.
struct CalendarItem
{
    // An area of `width` x `height` dots at (x, y), font size 12, no texts shown.
    CalendarItem(int x = 0, int y = 0, int width = 128, int height = 32);
    CalendarItem(const CalendarItem&) = delete;
    CalendarItem& operator=(const CalendarItem&) = delete;

    // The item's festival array and count.
    void setFestivals(const std::vector<FestivalRecord>& festivals);

    CalendarItemParams params;
    std::array<CalendarHoliday, kCalendarHolidayCount> holidays{};
};

} // namespace calendartest
