#pragma once

// Wall-clock seconds for the controller. The controller keeps no time zone: it is given the local
// date and time as seconds since 1970-01-01 00:00:00 counted as if that local time were UTC. The
// clock, restart and time-stamp commands use it.
//
// A program's dates are kept the same way: a calendar date is its number of days since 1970-01-01
// times 86400, counted as UTC, so that no time zone moves it by a day. The program parameter
// panel, a new program and the screen image's date window go by these.

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <optional>

// The local wall-clock date-time (month 1-12, day 1-31, hour 0-23) counted as seconds since
// 1970-01-01 00:00:00 as if it were UTC: days from the civil date x 86400 + seconds of the day.
// The result does not depend on the machine's time zone or daylight saving, so a zone such as
// UTC+5:30 gives the same count as UTC for the same wall-clock reading. Fields out of their range
// carry over as the C library's conversions do (month 13 is January of the next year, day 0 the
// last day of the month before, second 60 the next minute). Only the low 32 bits go to the
// controller.
qint64 LocalTimeToTimeT(int year, int month, int day, int hour, int minute, int second);

// The moment of a local date-time under the machine's time zone and daylight saving, as seconds
// since 1970-01-01 00:00:00 UTC: what a count measures against the current time. None for a
// year before 1900, a month outside 1-12, a day outside 1-31, an hour outside 0-23, a minute or
// second outside 0-59, or a date-time the C library cannot convert. A day past the month's end
// carries into the next month; a wall-clock time skipped by daylight saving lands after the gap.
std::optional<qint64> LocalSeconds(int year, int month, int day, int hour, int minute, int second);
// The count the controller is given for a local date-time: the wall-clock reading as if it were
// UTC (LocalTimeToTimeT), exact also in zones that are not a whole number of hours from UTC.
qint64 LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second);

// `seconds` cut to the start of its day (UTC), rounded down also before 1970. The seconds before
// the first whole day that 64 bits can count belong to that day.
qint64 wholeDays(qint64 seconds);
// The calendar date of `seconds` (UTC); invalid beyond the dates QDate counts.
QDate dateOfSeconds(qint64 seconds);
// The seconds of the start of `date` (UTC).
qint64 secondsOfDate(QDate date);

// Seconds of the day and the time a time picker shows: 3661 is 01:01:01. A value outside the
// day shows as midnight, so that a damaged file never shows an invalid time; an invalid time
// counts as 0.
QTime timeOfDay(int seconds);
int secondsOfDay(QTime time);

// The dates a controller can be given: it counts them in 32 unsigned bits of seconds from 1970.
inline const QDate kFirstControllerDate{1970, 1, 1};
inline const QDate kLastControllerDate{2105, 12, 31};
// The start of the day of a stored program date, moved to the nearest date a controller can be
// given: what the controller gets and the date pickers show.
qint64 controllerDay(qint64 stored);
