// The count's texts: what is left until, or has passed since, a local target, split as the unit
// flags and the carry choose, in the machine's time zone across daylight-saving changes; and the
// unit words of the fourteen languages.

#include "plugins/count/count_parts.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using clock_common::WallClockReading;
using count::CountParts;

constexpr int kAllUnits = 15;

TimingItemParams countItem(const WallClockReading& target, int flags, int carry, int mode)
{
    TimingItemParams item;
    item.nYear = target.year;
    item.nMonth = target.month;
    item.nDay = target.day;
    item.nHour = target.hour;
    item.nMin = target.minute;
    item.nSec = target.second;
    item.Show_Mode_Tinming = std::uint8_t(flags);
    item.Cumulative_timing = std::uint8_t(carry);
    item.TimingMode_timing = std::uint8_t(mode);
    return item;
}

QString partsText(const CountParts& parts)
{
    const auto show = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    return show(parts.days) + u' ' + show(parts.hours) + u' ' + show(parts.minutes) + u' ' +
           show(parts.seconds);
}

QString countAt(const TimingItemParams& item, const WallClockReading& now)
{
    return partsText(count::FormatCountParts(item, count::CountNowSeconds(now)));
}

TEST(CountReading, UnitFlagsAndCarry)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const WallClockReading now{2025, 1, 1, 0, 0, 0};
    // 1 day 2 hours 3 minutes 4 seconds to go, and 49 hours to go.
    const WallClockReading dayAhead{2025, 1, 2, 2, 3, 4};
    const WallClockReading hours49{2025, 1, 3, 1, 0, 0};
    const struct
    {
        WallClockReading target;
        int flags;
        int carry;
        const char* shown;
    } cases[] = {
        {dayAhead, kAllUnits, 1, "1 2 03 04"},
        {dayAhead, kAllUnits, 0, "1 2 03 04"},
        // Hidden days and hours: dropped without carry, carried into the minutes with it.
        {dayAhead, count::kShowMinutes | count::kShowSeconds, 0, "- - 03 04"},
        {dayAhead, count::kShowMinutes | count::kShowSeconds, 1, "- - 1563 04"},
        // Hidden minutes carry into the seconds, up to 3599 of them.
        {dayAhead, count::kShowHours | count::kShowSeconds, 1, "- 26 - 184"},
        {dayAhead, count::kShowHours | count::kShowSeconds, 0, "- 2 - 04"},
        {dayAhead, count::kShowSeconds, 1, "- - - 93784"},
        {dayAhead, 0, 1, "- - - -"},
        {hours49, count::kShowDays, 1, "2 - - -"},
        {hours49, count::kShowDays, 0, "2 - - -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(countAt(countItem(c.target, c.flags, c.carry, count::kCountDown), now),
                  QString::fromLatin1(c.shown));
    }
}

TEST(CountReading, OverShowsTheZeroCountWhateverTheUnits)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const WallClockReading target{2025, 6, 1, 12, 0, 0};
    const WallClockReading before{2025, 6, 1, 11, 59, 59};
    const WallClockReading after{2025, 6, 1, 12, 0, 1};
    const QString zero = QStringLiteral("0 0 00 00");
    const struct
    {
        int mode;
        WallClockReading now;
        int flags;
        QString shown;
    } cases[] = {
        {count::kCountDown, before, count::kShowSeconds, QStringLiteral("- - - 01")},
        {count::kCountDown, target, count::kShowSeconds, zero},
        {count::kCountDown, after, count::kShowMinutes, zero},
        {count::kCountUp, before, count::kShowSeconds, zero},
        {count::kCountUp, target, kAllUnits, zero},
        {count::kCountUp, after, count::kShowSeconds, QStringLiteral("- - - 01")},
        // A mode the count does not know never counts.
        {2, before, kAllUnits, zero},
        {2, after, kAllUnits, zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(countAt(countItem(target, c.flags, 1, c.mode), c.now), c.shown);
    }
}

TEST(CountReading, ATargetThatIsNoLocalTimeCountsAsOver)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const WallClockReading now{2025, 6, 1, 12, 0, 0};
    // What a damaged file may hold: the count cannot measure it, so it shows nothing to count
    // rather than a number made of normalised fields.
    const WallClockReading refused[] = {
        {1899, 12, 31, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0},  {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, -1},
    };
    for (const WallClockReading& target : refused) {
        SCOPED_TRACE(target.year * 100 + target.month);
        for (int mode : {count::kCountDown, count::kCountUp}) {
            const TimingItemParams item = countItem(target, kAllUnits, 1, mode);
            EXPECT_FALSE(count::CountTargetSeconds(item));
            EXPECT_EQ(countAt(item, now), u"0 0 00 00");
        }
    }
}

TEST(CountReading, TheClockBefore1900CountsAsTimeZero)
{
    const testsupport::ScopedTimeZone zone("UTC");
    EXPECT_EQ(count::CountNowSeconds({1899, 12, 31, 23, 59, 59}), 0);
    EXPECT_EQ(count::CountNowSeconds({1970, 1, 2, 0, 0, 1}), 86401);
    // From time 0 a target one day and one second after 1970 is still ahead.
    const TimingItemParams item = countItem({1970, 1, 2, 0, 0, 1}, kAllUnits, 1, count::kCountDown);
    EXPECT_EQ(countAt(item, {1850, 1, 1, 0, 0, 0}), u"1 0 00 01");
}

// The count measures real seconds: across a daylight-saving change an hour of the wall clock is
// skipped or repeated, and a target in a skipped hour lands after the gap.
TEST(CountReading, MeasuresRealSecondsInTheMachinesZone)
{
    const struct
    {
        const char* zone;
        WallClockReading now;
        WallClockReading target;
        int mode;
        const char* shown;
    } cases[] = {
        {"Europe/Berlin", {2025, 3, 30, 1, 0, 0}, {2025, 3, 30, 4, 0, 0}, 0, "0 2 00 00"},
        {"Europe/Berlin", {2025, 10, 26, 1, 0, 0}, {2025, 10, 26, 4, 0, 0}, 0, "0 4 00 00"},
        {"Europe/Berlin", {2025, 10, 26, 4, 0, 0}, {2025, 10, 26, 1, 0, 0}, 1, "0 4 00 00"},
        {"Europe/Berlin", {2025, 3, 30, 1, 0, 0}, {2025, 3, 30, 2, 30, 0}, 0, "0 1 30 00"},
        {"America/New_York", {2025, 3, 9, 1, 0, 0}, {2025, 3, 9, 4, 0, 0}, 0, "0 2 00 00"},
        {"America/New_York", {2025, 11, 2, 0, 30, 0}, {2025, 11, 2, 3, 0, 0}, 0, "0 3 30 00"},
        {"America/New_York", {2025, 3, 9, 1, 0, 0}, {2025, 3, 9, 2, 30, 0}, 0, "0 1 30 00"},
        {"America/New_York", {2025, 3, 10, 0, 0, 0}, {2025, 3, 8, 0, 0, 0}, 1, "1 23 00 00"},
        // No daylight saving: the same night as in Berlin is three hours.
        {"Asia/Kolkata", {2025, 3, 30, 1, 0, 0}, {2025, 3, 30, 4, 0, 0}, 0, "0 3 00 00"},
        {"Asia/Kolkata", {2024, 12, 31, 23, 0, 0}, {2025, 1, 1, 0, 30, 0}, 0, "0 1 30 00"},
        // Half an hour forward in October and back in April.
        {"Australia/Lord_Howe", {2025, 10, 5, 1, 0, 0}, {2025, 10, 5, 4, 0, 0}, 0, "0 2 30 00"},
        {"Australia/Lord_Howe", {2025, 4, 6, 1, 0, 0}, {2025, 4, 6, 4, 0, 0}, 0, "0 3 30 00"},
        {"Australia/Lord_Howe", {2025, 10, 5, 1, 0, 0}, {2025, 10, 5, 2, 15, 0}, 0, "0 1 15 00"},
        {"Australia/Lord_Howe", {2025, 10, 6, 1, 0, 0}, {2025, 10, 4, 1, 0, 0}, 1, "1 23 30 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.shown);
        const testsupport::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(countAt(countItem(c.target, kAllUnits, 1, c.mode), c.now),
                  QString::fromLatin1(c.shown));
    }
}

TEST(CountReading, UnitWordsOfTheLanguages)
{
    const struct
    {
        int language;
        std::array<const char16_t*, 4> words;
    } cases[] = {
        {0, {u"天", u"时", u"分", u"秒"}},
        {2, {u"Day", u"Hour", u"Minute", u"second"}},
        // Digits only: one space each, measured but not drawn.
        {3, {u" ", u" ", u" ", u" "}},
        {11, {u"hari", u"waktu", u"menit", u"kedua"}},
        {12, {u"dzień", u"czas", u"minuta", u"drugi"}},
        // Colons between the units and nothing after the seconds.
        {13, {u":", u":", u":", u""}},
        {14, {u"", u"", u"", u""}},
        {255, {u"", u"", u"", u""}},
        {-1, {u"", u"", u"", u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const count::UnitWords words = count::GetUnitWords(c.language);
        EXPECT_EQ(words.day, QString::fromUtf16(c.words[0]));
        EXPECT_EQ(words.hour, QString::fromUtf16(c.words[1]));
        EXPECT_EQ(words.minute, QString::fromUtf16(c.words[2]));
        EXPECT_EQ(words.second, QString::fromUtf16(c.words[3]));
    }
}

} // namespace
