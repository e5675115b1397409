#include "calendar/festival_countdown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FestivalRecord festival(FestivalDayType type, int month, int day)
{
    FestivalRecord record;
    record.dayType = static_cast<std::int32_t>(type);
    record.month = month;
    record.day = day;
    return record;
}

constexpr auto kLunar = FestivalDayType::Lunar;
constexpr auto kGregorian = FestivalDayType::Gregorian;

std::string text(const CalendarDate& d)
{
    return std::to_string(d.year) + '-' + std::to_string(d.month) + '-' + std::to_string(d.day);
}

TEST(FestivalCountdown, TheBuiltInsFromKnownDays)
{
    struct Case
    {
        CalendarDate today;
        int index, days;
        CalendarDate date;
    };
    const Case cases[] = {
        {{2023, 1, 20}, 0, 2, {2023, 1, 22}}, // Spring Festival
        {{2023, 1, 22}, 0, 0, {2023, 1, 22}}, // on the day itself
        {{2023, 1, 23}, 1, 13, {2023, 2, 5}}, // Lantern Festival (lunar 1/15)
        {{2023, 9, 20}, 4, 9, {2023, 9, 29}}, // Mid-Autumn, after the leap month of 2023
        {{2023, 12, 26}, 7, 6, {2024, 1, 1}}, // New Year's Day of the next year
        {{2013, 6, 1}, 2, 11, {2013, 6, 12}}, // Dragon Boat 2013
        {{2050, 12, 26}, 7, 6, {2051, 1, 1}}, // lunar festivals of 2051 cannot be dated
        // Lunar 2000 began on the tables' base day, which has no conversion: the Spring Festival
        // of lunar 2001 is the one to come.
        {{2001, 1, 3}, 0, 21, {2001, 1, 24}},
    };
    const std::vector<FestivalRecord> builtIns = BuiltInFestivals();
    for (const Case& c : cases) {
        const auto shown = FindShownFestival(c.today, builtIns);
        ASSERT_TRUE(shown.has_value()) << text(c.today);
        EXPECT_EQ(shown->index, c.index) << text(c.today);
        EXPECT_EQ(shown->days, c.days) << text(c.today);
        ASSERT_TRUE(shown->date.has_value()) << text(c.today);
        EXPECT_EQ(*shown->date, c.date) << text(c.today);
    }
}

TEST(FestivalCountdown, TiesGoToTheEarlierFestival)
{
    // Lunar 1/1 and 1 February are the same day in 2022.
    const FestivalRecord list[] = {festival(kGregorian, 2, 1), festival(kLunar, 1, 1),
                                   festival(kGregorian, 2, 1)};
    const auto shown = FindShownFestival({2022, 1, 10}, list);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->index, 0);
    EXPECT_EQ(shown->days, 22);
    const auto lunarFirst = FindShownFestival({2022, 1, 10}, std::span(list).subspan(1));
    EXPECT_EQ(lunarFirst->index, 0);
}

TEST(FestivalCountdown, LunarMonthsAfterALeapMonthAndShortMonths)
{
    struct Case
    {
        CalendarDate today;
        FestivalRecord festival;
        CalendarDate date;
    };
    const Case cases[] = {
        // 2023 has a leap second month: the third month is the fourth in sequence.
        {{2023, 3, 1}, festival(kLunar, 3, 3), {2023, 4, 22}},
        {{2023, 3, 1}, festival(kLunar, 2, 15), {2023, 3, 6}},
        // The twelfth month of lunar 2025 has 29 days: its day 30 is the next day, the lunar
        // new year, as the controller counts.
        {{2026, 1, 1}, festival(kLunar, 12, 30), {2026, 2, 17}},
        // The festival of this lunar year has passed: next lunar year's.
        {{2023, 10, 1}, festival(kLunar, 5, 5), {2024, 6, 10}},
        // A day the month lacks runs on into the next month: 29 February 2023 is 1 March.
        {{2023, 3, 1}, festival(kGregorian, 2, 29), {2023, 3, 1}},
        {{2023, 3, 2}, festival(kGregorian, 2, 29), {2024, 2, 29}},
        {{2024, 3, 1}, festival(kGregorian, 4, 31), {2024, 5, 1}},
    };
    for (const Case& c : cases) {
        const auto shown = FindShownFestival(c.today, std::span(&c.festival, 1));
        ASSERT_TRUE(shown.has_value()) << text(c.today);
        ASSERT_TRUE(shown->date.has_value()) << text(c.today) << " to " << text(c.date);
        EXPECT_EQ(*shown->date, c.date) << text(c.today);
    }
}

TEST(FestivalCountdown, NothingWithinAThousandDaysShowsTheFirstWithAThousand)
{
    const FestivalRecord impossible[] = {
        festival(kGregorian, 13, 1),  festival(kGregorian, 0, 5),
        festival(kLunar, 13, 1),      festival(kLunar, 1, 31),
        festival(kLunar, 1, 0),       festival(FestivalDayType(7), 1, 1),
        festival(kGregorian, -1, -1),
    };
    const auto shown = FindShownFestival({2024, 3, 1}, impossible);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->index, 0);
    EXPECT_EQ(shown->days, kFestivalHorizonDays);
    EXPECT_FALSE(shown->date.has_value());

    // Beyond the lunar tables a lunar festival never comes.
    const FestivalRecord springFestival = festival(kLunar, 1, 1);
    const auto late = FindShownFestival({2050, 6, 1}, std::span(&springFestival, 1));
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->date.has_value());
}

TEST(FestivalCountdown, NoFestivalWithoutALunarTodayOrAList)
{
    const std::vector<FestivalRecord> builtIns = BuiltInFestivals();
    EXPECT_FALSE(FindShownFestival({2000, 6, 1}, builtIns).has_value());
    EXPECT_FALSE(FindShownFestival({2051, 1, 1}, builtIns).has_value());
    EXPECT_FALSE(FindShownFestival({2023, 2, 30}, builtIns).has_value());
    EXPECT_FALSE(FindShownFestival({2023, 6, 1}, {}).has_value());
}

} // namespace
