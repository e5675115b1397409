#include "calendar_glyphs.h"

#include "lunar_calendar.h"

namespace {

static_assert(CalendarGlyphs.size() == kCalendarGlyphCount);
static_assert(CalendarGlyphsTraditional.size() == kCalendarGlyphCount);

// Glyph indices.
constexpr int kBranchGlyphs = 10;
constexpr int kZodiacGlyphs = 22;
constexpr int kFirstMonthGlyph = 34;    // 正; 34 + n is the numeral n for 1-10
constexpr int kThreeGlyph = 37;         // 三
constexpr int kTenGlyph = 44;           // 十
constexpr int kTwelfthMonthGlyph = 45;  // 腊
constexpr int kEarlyDayGlyph = 46;      // 初
constexpr int kTwentyGlyph = 47;        // 廿
constexpr int kYearGlyph = 48;          // 年
constexpr int kMonthGlyph = 49;         // 月
constexpr int kDayGlyph = 50;           // 日
constexpr int kLeapGlyph = 51;          // 闰
constexpr int kUntilGlyph = 52;         // 距
constexpr int kDaysGlyph = 53;          // 天
constexpr int kEleventhMonthGlyph = 54; // 冬
constexpr int kTodayGlyph = 81;         // 今

// The two glyphs of each solar term, Minor Cold first.
constexpr std::array<std::array<int, 2>, kSolarTermCount> kTermGlyphs = {{
    {67, 77}, {68, 77}, {58, 55}, {59, 60}, {61, 62}, {55, 63}, {64, 65}, {66, 59},
    {58, 56}, {67, 69}, {70, 71}, {56, 72}, {67, 73}, {68, 73}, {58, 57}, {74, 73},
    {75, 76}, {57, 63}, {77, 76}, {78, 79}, {58, 54}, {67, 80}, {68, 80}, {54, 72},
}};

int monthGlyph(int month)
{
    switch (month) {
    case 1:
        return kFirstMonthGlyph;
    case 11:
        return kEleventhMonthGlyph;
    case 12:
        return kTwelfthMonthGlyph;
    default:
        return kFirstMonthGlyph + month;
    }
}

// The two glyphs of a lunar day 1-30. Day 20 is 廿十, the way the controller writes it.
std::array<int, 2> dayGlyphs(int day)
{
    if (day <= 10)
        return {kEarlyDayGlyph, kFirstMonthGlyph + day};
    if (day < 20)
        return {kTenGlyph, kFirstMonthGlyph + day % 10};
    if (day == 20)
        return {kTwentyGlyph, kTenGlyph};
    if (day < 30)
        return {kTwentyGlyph, kFirstMonthGlyph + day % 10};
    return {kThreeGlyph, kTenGlyph};
}

// The glyph pair of solar term `index` 0-23 (0 = Minor Cold), as GetNextSolarTerm gives it.
std::array<int, 2> solarTermGlyphPair(int index)
{
    return kTermGlyphs.at(static_cast<std::size_t>(index));
}

} // namespace

int BuildYearGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count)
{
    int stem = 0;
    int branch = 0;
    int zodiac = 0;
    if (GetYearGanzhi(date.year, date.month, date.day, stem, branch, zodiac) != 0)
        return -1;
    glyphs = {stem, kBranchGlyphs + branch, kZodiacGlyphs + zodiac, kYearGlyph, 0};
    count = 4;
    return 0;
}

int BuildLunarDateGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count)
{
    CalendarDate lunar = date;
    if (SolarToLunar(lunar) != 0)
        return -1;
    const WrittenLunarMonth written = GetWrittenLunarMonth(lunar.year, lunar.month);
    GlyphSequence sequence{};
    int n = 0;
    if (written.leap)
        sequence[n++] = kLeapGlyph;
    sequence[n++] = monthGlyph(written.month);
    sequence[n++] = kMonthGlyph;
    for (const int glyph : dayGlyphs(lunar.day))
        sequence[n++] = glyph;
    glyphs = sequence;
    count = n;
    return 0;
}

int BuildSolarTermGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count, int& days)
{
    int index = 0;
    int daysUntil = 0;
    if (GetNextSolarTerm(date.year, date.month, date.day, index, daysUntil) != 0)
        return -1;
    const auto [first, second] = solarTermGlyphPair(index);
    if (daysUntil > 0)
        glyphs = {kUntilGlyph, first, second, kDaysGlyph, 0};
    else
        glyphs = {kTodayGlyph, kDayGlyph, first, second, 0};
    count = 4;
    days = daysUntil;
    return 0;
}
