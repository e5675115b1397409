#include "platform/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
const QDate kFirstDay(1970, 1, 1);

} // namespace

qint64 LocalTimeToTimeT(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    // year_month arithmetic carries a month outside 1-12 into the year. The fields of a damaged
    // file may be any int: the offsets are taken in 64 bits.
    const year_month yearMonth = std::chrono::year{year} / January + months{qint64(month) - 1};
    const sys_days firstOfMonth{yearMonth / 1};
    const sys_seconds wallClock =
        firstOfMonth + days{qint64(day) - 1} + hours{hour} + minutes{minute} + seconds{second};
    return wallClock.time_since_epoch().count();
}

std::optional<qint64> LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm broken{};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    broken.tm_isdst = -1; // the zone's rules decide whether daylight saving applies
    // -1 is also the count of 1969-12-31 23:59:59 UTC; only a failed conversion leaves the week
    // day unset.
    broken.tm_wday = -1;
    const std::time_t moment = std::mktime(&broken);
    if (moment == std::time_t(-1) && broken.tm_wday < 0)
        return std::nullopt;
    return qint64(moment);
}

qint64 LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return LocalTimeToTimeT(year, month, day, hour, minute, second);
}

qint64 wholeDays(qint64 seconds)
{
    constexpr qint64 kFirstWholeDay = std::numeric_limits<qint64>::min() / kSecondsPerDay;
    const qint64 days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
    return std::max(days, kFirstWholeDay) * kSecondsPerDay;
}

QDate dateOfSeconds(qint64 seconds)
{
    return kFirstDay.addDays(wholeDays(seconds) / kSecondsPerDay);
}

qint64 secondsOfDate(QDate date)
{
    return kFirstDay.daysTo(date) * kSecondsPerDay;
}

qint64 controllerDay(qint64 stored)
{
    return wholeDays(
        qBound(secondsOfDate(kFirstControllerDate), stored, secondsOfDate(kLastControllerDate)));
}

QTime timeOfDay(int seconds)
{
    constexpr int kSecondsPerDay = 86400;
    if (seconds < 0 || seconds >= kSecondsPerDay)
        return QTime(0, 0);
    return QTime(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

int secondsOfDay(QTime time)
{
    return time.isValid() ? time.hour() * 3600 + time.minute() * 60 + time.second() : 0;
}
