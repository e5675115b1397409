#pragma once

// The texts of the digital clock: its date, week-day and time formats, applied to the local time
// moved by the item's time difference, and the names the controller receives as glyph cells. Day,
// month and AM/PM names come from our own English tables, never from the process locale, so that
// the texts are the same on every machine. Pure functions: the time is always an argument.

#include "plugin-api/item_params_clock.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace timer {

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

// The date, week or time text of the item's style, empty for a style outside the lists.
QString FormatDate(int dateStyle, const ClockFields& fields);
QString FormatWeek(int weekStyle, const ClockFields& fields);
QString FormatTime(int timeStyle, const ClockFields& fields);
// kind "date", "week" or "time" of the item at the reading `now`; any other kind, or a moment the
// machine cannot break down, gives an empty text.
QString FormatClockText(QStringView kind, const TimerItemParams& params,
                        const WallClockReading& now);

// The seven week-day names of a week language (0..12), Sunday first, as the controller draws
// them; an empty list for any other value.
QStringList FillWeekNames(int weekStyle);
// The twelve month names of date style 3 ("Jan ") or 4 (" January"), empty for other styles.
QStringList FillMonthNames(int dateStyle);
// The AM and PM cells: " AM"/" PM" for time style 6, "AM "/"PM " for every other style.
QString AmGlyphText(int timeStyle);
QString PmGlyphText(int timeStyle);

// The editor's list entries: samples of the formats, the same in every language.
QStringList DateStyleLabels();
QStringList WeekStyleLabels();
QStringList TimeStyleLabels();

constexpr int kDateStyleCount = 11;
constexpr int kWeekStyleCount = 13;
constexpr int kTimeStyleCount = 8;

} // namespace timer
