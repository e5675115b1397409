#include "platform/local_time.h"

#include <chrono>

qint64 LocalTimeToTimeT(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    // year_month arithmetic carries a month outside 1-12 into the year.
    const year_month yearMonth = std::chrono::year{year} / January + months{month - 1};
    const sys_days firstOfMonth{yearMonth / 1};
    const sys_seconds wallClock =
        firstOfMonth + days{day - 1} + hours{hour} + minutes{minute} + seconds{second};
    return wallClock.time_since_epoch().count();
}
