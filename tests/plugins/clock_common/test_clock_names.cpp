// The week-day and month names of the clock-type items, from the program's own tables.

#include "plugins/clock_common/clock_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockNames, WeekNamesSundayFirstInEachLanguage)
{
    const struct
    {
        int language;
        const char16_t* names;
    } cases[] = {
        {0, u"星期天,星期一,星期二,星期三,星期四,星期五,星期六"},
        {1, u"Sun,Mon,Tue,Wed,Thu,Fri,Sat"},
        {2, u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
        {3, u"Pazar,Pazartesi,Salı,Çarşamba,Perşembe,Cuma,Cumartesi"},
        {4, u"یکشنبه,دوشنبه,سه شنبه,چهارشنبه,پنج شنبه,جمعه,شنبه"},
        {12, u"Neděle,Pondělí,Úterý,Středa,Čtvrtek,Pátek,Sobota"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(clock_common::FillWeekNames(c.language).join(u','), QString::fromUtf16(c.names));
    }
    for (int outside : {-1, 13, 255})
        EXPECT_TRUE(clock_common::FillWeekNames(outside).isEmpty()) << outside;

    EXPECT_EQ(clock_common::WeekDayName(3, 2), u"Salı");
    EXPECT_EQ(clock_common::WeekDayName(6, 0), u"Chủ Nhật");
    EXPECT_EQ(clock_common::WeekDayName(1, 7), QString());
    EXPECT_EQ(clock_common::WeekDayName(1, -1), QString());
    EXPECT_EQ(clock_common::WeekDayName(13, 0), QString());
}

TEST(ClockNames, AnEditorListsEachWeekLanguageByItsMonday)
{
    EXPECT_EQ(clock_common::WeekLanguageLabels().join(u','),
              QStringLiteral("星期一,Mon,Monday,Pazartesi,دوشنبه,Пн,thứ hai,Senin,poniedziałek,"
                             "월요일,げつようび,lunes,Pondělí"));
}

TEST(ClockNames, MonthCellsCoverTheBlankBesideTheMonth)
{
    const QStringList shortMonths = clock_common::FillMonthNames(3);
    ASSERT_EQ(shortMonths.size(), 12);
    EXPECT_EQ(shortMonths.front(), u"Jan ");
    EXPECT_EQ(shortMonths.at(4), u"May ");
    EXPECT_EQ(shortMonths.back(), u"Dec ");
    const QStringList longMonths = clock_common::FillMonthNames(4);
    ASSERT_EQ(longMonths.size(), 12);
    EXPECT_EQ(longMonths.front(), u" January");
    EXPECT_EQ(longMonths.at(8), u" September");
    for (int style : {-1, 0, 2, 5, 7, 11})
        EXPECT_TRUE(clock_common::FillMonthNames(style).isEmpty()) << style;

    EXPECT_EQ(clock_common::EnglishMonthName(1), u"January");
    EXPECT_EQ(clock_common::EnglishMonthName(12), u"December");
    EXPECT_EQ(clock_common::EnglishMonthName(0), QString());
    EXPECT_EQ(clock_common::EnglishMonthName(13), QString());
}

} // namespace
