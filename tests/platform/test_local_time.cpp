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

// The moment of a local date-time and the count the controller gets for it, in zones a whole,
// half and three-quarter hour from UTC, with and without daylight saving.
TEST(LocalTime, LocalSecondsAndControllerCountsInNamedZones)
{
    struct Case
    {
        const char* zone;
        WallClock time;
        qint64 moment;
    };
    const Case cases[] = {
        {"Asia/Shanghai", {2020, 1, 1, 0, 0, 0}, 1577808000},
        {"Asia/Kolkata", {2020, 1, 1, 0, 0, 0}, 1577817000},
        {"America/St_Johns", {2020, 1, 1, 0, 0, 0}, 1577849400},
        {"Europe/Berlin", {2020, 1, 1, 0, 0, 0}, 1577833200},
        {"Europe/Berlin", {2020, 7, 1, 12, 0, 0}, 1593597600},    // summer time: UTC+2
        {"America/St_Johns", {2020, 7, 1, 12, 0, 0}, 1593613800}, // summer time: UTC-2:30
    };
    for (const Case& c : cases) {
        testsupport::ScopedTimeZone timeZone(c.zone);
        const WallClock& t = c.time;
        EXPECT_EQ(LocalSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second), c.moment)
            << c.zone << ' ' << t.month;
        // The controller keeps local time: it gets the wall-clock reading, whatever the zone.
        EXPECT_EQ(LocalTimeToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  countedByTheCLibrary(t))
            << c.zone << ' ' << t.month;
    }
    testsupport::ScopedTimeZone kolkata("Asia/Kolkata");
    EXPECT_EQ(LocalTimeToSeconds(2020, 1, 1, 0, 0, 0), 1577836800);
}

TEST(LocalTime, LocalSecondsAcrossDaylightSavingChanges)
{
    testsupport::ScopedTimeZone timeZone("Europe/Berlin");
    const auto noon = [](int month, int day) { return *LocalSeconds(2020, month, day, 12, 0, 0); };
    EXPECT_EQ(noon(1, 2) - noon(1, 1), 86400);
    EXPECT_EQ(noon(3, 29) - noon(3, 28), 82800);
    EXPECT_EQ(noon(10, 25) - noon(10, 24), 90000);
    // 02:30 on the spring day does not exist: the clocks read 03:30 one hour after 01:30.
    EXPECT_EQ(*LocalSeconds(2020, 3, 29, 2, 30, 0) - *LocalSeconds(2020, 3, 29, 1, 30, 0), 3600);
    // The wall-clock count skips nothing.
    EXPECT_EQ(LocalTimeToSeconds(2020, 3, 29, 12, 0, 0) - LocalTimeToSeconds(2020, 3, 28, 12, 0, 0),
              86400);
}

TEST(LocalTime, LocalSecondsRefusesFieldsOutsideTheirRange)
{
    testsupport::ScopedTimeZone timeZone("UTC0");
    const WallClock refused[] = {
        {1899, 12, 31, 0, 0, 0}, {2020, 0, 1, 0, 0, 0},  {2020, 13, 1, 0, 0, 0},
        {2020, 1, 0, 0, 0, 0},   {2020, 1, 32, 0, 0, 0}, {2020, 1, 1, 24, 0, 0},
        {2020, 1, 1, 0, 60, 0},  {2020, 1, 1, 0, 0, 60}, {2020, 1, 1, -1, 0, 0}};
    for (const WallClock& t : refused)
        EXPECT_FALSE(LocalSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second))
            << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
            << t.second;
    // The second before 1970 is a moment like any other, not a failed conversion.
    EXPECT_EQ(LocalSeconds(1969, 12, 31, 23, 59, 59), -1);
    EXPECT_EQ(LocalSeconds(1900, 1, 1, 0, 0, 0), -2208988800);
    // 31 February carries into March.
    EXPECT_EQ(LocalSeconds(2021, 2, 31, 0, 0, 0), LocalSeconds(2021, 3, 3, 0, 0, 0));
}

} // namespace
