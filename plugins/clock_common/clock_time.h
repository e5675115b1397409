#pragma once

// The moment a clock shows and its texts: the local wall clock moved by the item's time
// difference, broken down again into local time, and written with English names from our own
// tables, never from the process locale. Pure functions apart from CurrentWallClock: the time is
// always an argument.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace clock_common {

// A local wall-clock reading: year, month 1-12, day 1-31, hour 0-23, minute, second.
struct WallClockReading
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The machine's local wall clock now.
WallClockReading CurrentWallClock();

// A calendar time broken down into local time; weekDay 0 is Sunday.
struct ClockFields : WallClockReading
{
    int weekDay = 4;
};

// The moment the clock shows: the calendar time (seconds since 1970 UTC) of the reading, 0 for a
// year before 1900, plus the time difference (hours and minutes, each with its sign).
qint64 ShiftedClockTime(const WallClockReading& now, int diffHour, int diffMin);
// A calendar time as local date and time; nullopt when the machine cannot break it down.
std::optional<ClockFields> LocalClockFields(qint64 seconds);

// Applies a pattern of %Y %m %d %H %M %S %I %p %a %A %b %B (and %%) to the fields, with English
// names; other characters are copied.
QString FormatClockPattern(QStringView pattern, const ClockFields& fields);

// The date formats 0..10 both clocks offer (7 the Persian date); an empty text for any other
// style.
constexpr int kClockDateStyleCount = 11;
QString FormatClockDate(int dateStyle, const ClockFields& fields);

} // namespace clock_common
