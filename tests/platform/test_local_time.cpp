#include "platform/local_time.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct WallClock
{
    int year, month, day, hour, minute, second;
};

// The same count from the C library: timegm() reads the broken-down time as UTC.
qint64 countedByTheCLibrary(const WallClock& t)
{
    std::tm broken{};
    broken.tm_year = t.year - 1900;
    broken.tm_mon = t.month - 1;
    broken.tm_mday = t.day;
    broken.tm_hour = t.hour;
    broken.tm_min = t.minute;
    broken.tm_sec = t.second;
    return qint64(timegm(&broken));
}

TEST(LocalTime, CountsTheWallClockAsUtcInEveryZone)
{
    // Zones with half and three-quarter hour offsets, west and east of UTC, with and without
    // daylight saving; the wall-clock count must not move with any of them.
    const char* zones[] = {"UTC0",         "<+0530>-5:30",           "<+0545>-5:45",
                           "<-0330>3:30",  "EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3",
                           "<+1345>-13:45"};
    const WallClock times[] = {
        {1970, 1, 1, 0, 0, 0},      {2024, 2, 29, 23, 59, 59},
        {2024, 3, 10, 2, 30, 0}, // does not exist in New York: the clocks jump from 2:00 to 3:00
        {2024, 11, 3, 1, 30, 0}, // exists twice in New York
        {2024, 3, 31, 2, 30, 0}, // does not exist in Berlin
        {2100, 3, 1, 0, 0, 0},   // 2100 is no leap year
        {2038, 1, 19, 3, 14, 8}, // past the signed 32-bit range
        {1969, 12, 31, 23, 59, 59}, {2023, 13, 1, 0, 0, 0}, // month 13: January of the next year
        {2024, 3, 0, 0, 0, 0},                              // day 0: the last day of February
        {2024, 12, 31, 23, 59, 60},                         // second 60: the next minute
    };
    for (const char* zone : zones) {
        testsupport::ScopedTimeZone timeZone(zone);
        for (const WallClock& t : times) {
            EXPECT_EQ(LocalTimeToTimeT(t.year, t.month, t.day, t.hour, t.minute, t.second),
                      countedByTheCLibrary(t))
                << zone << ' ' << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':'
                << t.minute << ':' << t.second;
        }
    }
}

TEST(LocalTime, KnownCounts)
{
    testsupport::ScopedTimeZone timeZone("<+0530>-5:30");
    EXPECT_EQ(LocalTimeToTimeT(2024, 3, 1, 12, 0, 0), 0x65E1C340);
    EXPECT_EQ(LocalTimeToTimeT(2038, 1, 19, 3, 14, 8), qint64(1) << 31);
}

} // namespace
