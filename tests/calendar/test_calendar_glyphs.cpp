#include "calendar/calendar_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The glyphs of a sequence as text, so that a failure reads like the screen.
std::u16string glyphText(const GlyphSequence& glyphs, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += CalendarGlyphs.at(static_cast<std::size_t>(glyphs[i]));
    return text;
}

std::string utf8(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(0xE0 | (unit >> 12));
        bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return bytes;
}

TEST(CalendarGlyphs, TraditionalSetDiffersOnlyWhereExpected)
{
    std::vector<int> differing;
    for (int i = 0; i < kCalendarGlyphCount; ++i) {
        if (CalendarGlyphs[i] != CalendarGlyphsTraditional[i])
            differing.push_back(i);
    }
    EXPECT_EQ(differing, (std::vector<int>{11, 26, 28, 31, 33, 45, 51, 61, 62, 69, 71, 74}));
}

std::string yearText(const CalendarDate& date)
{
    GlyphSequence glyphs{};
    int count = 0;
    return BuildYearGlyphs(date, glyphs, count) == 0 ? utf8(glyphText(glyphs, count)) : "-";
}

std::string lunarDateText(const CalendarDate& date)
{
    GlyphSequence glyphs{};
    int count = 0;
    return BuildLunarDateGlyphs(date, glyphs, count) == 0 ? utf8(glyphText(glyphs, count)) : "-";
}

// The term text with the days written where the controller puts them (距立春3天).
std::string termText(const CalendarDate& date)
{
    GlyphSequence glyphs{};
    int count = 0;
    int days = -1;
    if (BuildSolarTermGlyphs(date, glyphs, count, days) != 0)
        return "-";
    const std::string text = utf8(glyphText(glyphs, count));
    return days == 0 ? text : text.substr(0, 9) + std::to_string(days) + text.substr(9);
}

TEST(CalendarGlyphs, TextsOfKnownDays)
{
    struct Case
    {
        CalendarDate date;
        const char* year;
        const char* lunarDate;
        const char* term;
    };
    const Case cases[] = {
        {{2026, 2, 17}, "丙午马年", "正月初一", "距雨水1天"},
        {{2026, 2, 10}, "乙巳马年", "腊月廿三", "距雨水8天"},
        {{2026, 2, 4}, "乙巳马年", "腊月十七", "今日立春"},
        {{2023, 3, 22}, "癸卯兔年", "闰二月初一", "距清明14天"},
        {{2023, 4, 20}, "癸卯兔年", "三月初一", "今日谷雨"},
        // Days 10, 11, 20, 21 and 30: day 20 is written 廿十.
        {{2023, 1, 31}, "癸卯虎年", "正月初十", "距立春4天"},
        {{2023, 2, 1}, "癸卯虎年", "正月十一", "距立春3天"},
        {{2023, 2, 10}, "癸卯兔年", "正月廿十", "距雨水9天"},
        {{2023, 2, 11}, "癸卯兔年", "正月廿一", "距雨水8天"},
        {{2023, 3, 21}, "癸卯兔年", "二月三十", "今日春分"},
        // The eleventh and twelfth months, and the leap eleventh month of 2033.
        {{2023, 12, 13}, "癸卯兔年", "冬月初一", "距冬至9天"},
        {{2034, 1, 1}, "癸丑牛年", "闰冬月十一", "距小寒4天"},
        // Outside the lunar tables every text fails, except terms of 2000.
        {{2000, 6, 1}, "-", "-", "距芒种4天"},
        {{2051, 1, 1}, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        const std::string date = std::to_string(c.date.year) + '-' + std::to_string(c.date.month) +
                                 '-' + std::to_string(c.date.day);
        EXPECT_EQ(yearText(c.date), c.year) << date;
        EXPECT_EQ(lunarDateText(c.date), c.lunarDate) << date;
        EXPECT_EQ(termText(c.date), c.term) << date;
    }
}

} // namespace
