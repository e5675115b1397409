// The calendar's preview through its library: the texts it draws for a day, where the layouts
// put them, and the planes of the picture.

#include "plugins/calendar/calendar_render.h"
#include "tests/plugins/calendar/calendar_item_support.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using calendar::CalendarTextKind;
using calendartest::CalendarItem;
using calendartest::festival;

// "kind TEXT" lines of the texts, as lxtool prints them.
QStringList lines(const std::vector<calendar::CalendarText>& texts)
{
    QStringList all;
    for (const calendar::CalendarText& text : texts)
        all << calendar::CalendarTextKindName(text.kind) + u' ' + text.characters();
    return all;
}

void showAll(CalendarItemParams& p)
{
    p.useText = p.useStemsAndBranches = p.useLunarDate = p.useSolarTerm = p.useFestivals = 1;
    p.text = u"欢迎"_s;
}

TEST(CalendarTexts, TheFiveTextsOfADayInLayoutOrder)
{
    struct Case
    {
        CalendarDate day;
        int language;
        QStringList expected;
    };
    const Case cases[] = {
        {{2026, 2, 17},
         0,
         {u"fixed 欢迎"_s, u"year 丙午马年"_s, u"lunar 正月初一"_s, u"term 距雨水1天"_s,
          u"festival 今日春节"_s}},
        {{2026, 2, 17},
         1,
         {u"fixed 欢迎"_s, u"year 丙午馬年"_s, u"lunar 正月初一"_s, u"term 距雨水1天"_s,
          u"festival 今日春节"_s}},
        {{2026, 4, 28},
         0,
         {u"fixed 欢迎"_s, u"year 丙午马年"_s, u"lunar 三月十二"_s, u"term 距立夏7天"_s,
          u"festival 距劳动节3天"_s}},
        {{2026, 5, 5},
         0,
         {u"fixed 欢迎"_s, u"year 丙午马年"_s, u"lunar 三月十九"_s, u"term 今日立夏"_s,
          u"festival 距端午节45天"_s}},
        // Outside the lunar tables only the fixed text is left; the solar terms reach back to
        // 2000.
        {{2051, 1, 1}, 0, {u"fixed 欢迎"_s}},
        {{2000, 6, 1}, 0, {u"fixed 欢迎"_s, u"term 距芒种4天"_s}},
    };
    CalendarItem item;
    showAll(item.params);
    item.setFestivals(BuiltInFestivals());
    for (const Case& c : cases) {
        item.params.nLanguage = c.language;
        EXPECT_EQ(lines(calendar::CalendarPreviewTexts(item.params, c.day)), c.expected)
            << c.day.year << '-' << c.day.month << '-' << c.day.day;
    }
}

TEST(CalendarTexts, TextsSwitchedOffOrEmptyAreLeftOut)
{
    CalendarItem item;
    showAll(item.params);
    item.params.useStemsAndBranches = item.params.useSolarTerm = 0;
    item.params.text.clear();
    // Festivals on but none in the item's array.
    EXPECT_EQ(lines(calendar::CalendarPreviewTexts(item.params, {2026, 2, 17})),
              QStringList{u"lunar 正月初一"_s});
    item.params.useLunarDate = 0;
    item.params.useText = 0;
    item.params.text = u"欢迎"_s;
    EXPECT_TRUE(calendar::CalendarPreviewTexts(item.params, {2026, 2, 17}).empty());
}

TEST(CalendarTexts, TheFestivalShownIsTheNearestAndTheFirstOfATie)
{
    CalendarItem item;
    item.params.useFestivals = 1;
    item.setFestivals({festival(u"甲节"_s, FestivalDayType::Gregorian, 5, 10, 3),
                       festival(u"乙节"_s, FestivalDayType::Gregorian, 5, 1, 4),
                       festival(u"丙节"_s, FestivalDayType::Gregorian, 5, 1, 5)});
    const std::vector<calendar::CalendarText> texts =
        calendar::CalendarPreviewTexts(item.params, {2026, 4, 28});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].characters(), u"距乙节3天"_s);
    EXPECT_EQ(texts[0].colour, 4);
    // The name is one cell of its measured width, the days one digit cell each.
    ASSERT_EQ(texts[0].cells.size(), 4u);
    EXPECT_EQ(texts[0].cells[1].width, calendar::CellWidth::Measured);
    EXPECT_EQ(texts[0].cells[2].width, calendar::CellWidth::Digit);

    // None within 1000 days: the first of the list with 1000.
    item.setFestivals({festival(u"甲节"_s, FestivalDayType::Gregorian, 13, 1),
                       festival(u"乙节"_s, FestivalDayType::Gregorian, 14, 1)});
    EXPECT_EQ(lines(calendar::CalendarPreviewTexts(item.params, {2026, 4, 28})),
              QStringList{u"festival 距甲节1000天"_s});
}

TEST(CalendarLayout, TextsArePlacedCentredOrFromTheTopLeftWhenTooLarge)
{
    struct Case
    {
        const char* what;
        std::vector<int> widths;
        int innerWidth;
        int innerHeight;
        bool multiLine;
        std::vector<calendar::TextPlace> expected;
    };
    const int d = 3;
    const int h = 16; // the common height
    const Case cases[] = {
        {"stack fits", {40, 20}, 100, 40, true, {{d + 30, 4}, {d + 40, 20}}},
        {"stack higher than the area", {40, 20}, 100, 20, true, {{d + 30, 0}, {d + 40, 16}}},
        {"line wider than the area", {40, 120}, 100, 40, true, {{d + 30, 4}, {d, 20}}},
        {"row fits", {30, 20}, 100, 20, false, {{d + 25, 2}, {d + 55, 2}}},
        {"row wider than the area", {60, 50}, 100, 20, false, {{d, 2}, {d + 60, 2}}},
        {"row higher than the area", {30}, 100, 10, false, {{d + 35, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<calendar::TextPlace> places =
            calendar::LayoutCalendarTexts(c.widths, h, c.innerWidth, c.innerHeight, d, c.multiLine);
        ASSERT_EQ(places.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, c.expected[i].x) << c.what << ' ' << i;
            EXPECT_EQ(places[i].y, c.expected[i].y) << c.what << ' ' << i;
        }
    }
}

// The first column holding a lit pixel, or -1.
int firstInkColumn(const QImage& picture)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0))
                return x;
        }
    }
    return -1;
}

// The picture spans whole bytes of the screen's columns, the texts drawn from the area's first
// column inside the border.
TEST(CalendarPicture, TextsStartAtTheAreasColumnInsideItsFirstByte)
{
    const auto picture = [](int x, const QString& text) {
        CalendarItem item(x, 0, 40, 24);
        item.params.border.BorderType = 1;
        item.params.border.WidthMagic = 2;
        item.params.useText = 1;
        item.params.nTextColor = 6;
        item.params.text = text;
        return calendar::DrawCalendarPicture(item.params, {2026, 2, 17});
    };
    // Wider than the 36 dots inside: drawn from the area's first column.
    const QString wide = u"一二三四五六七八九十"_s;
    const QImage atByte = picture(6, wide);  // content at column 8: bit 0
    const QImage inByte = picture(13, wide); // content at column 15: bit 7
    EXPECT_EQ(atByte.width(), 40);
    EXPECT_EQ(inByte.width(), 48);
    EXPECT_EQ(inByte.height(), 20);
    ASSERT_GE(firstInkColumn(atByte), 0);
    EXPECT_EQ(firstInkColumn(inByte), firstInkColumn(atByte) + 7);
    // A narrow text is centred in the 36 dots.
    CalendarItem sized;
    const int narrow = calendar::MeasuredWidth(calendar::CalendarFont(sized.params), u"一"_s);
    EXPECT_EQ(firstInkColumn(picture(6, u"一"_s)), firstInkColumn(atByte) + (36 - narrow) / 2);
}

TEST(CalendarPicture, PlanesLightTheChannelsOfTheTextColour)
{
    struct Case
    {
        int colorType;
        int colour;
        std::vector<bool> lit; // per plane, red first
    };
    const Case cases[] = {
        {2, 3, {false, false, true}}, // blue
        {2, 2, {true, true, false}},  // yellow
        {1, 2, {true, true}},
        {0, 1, {false}}, // green is not seen on a red screen
        {0, 0, {true}},
    };
    CalendarItem item(0, 0, 64, 16);
    item.params.useText = 1;
    item.params.text = u"AB"_s;
    for (const Case& c : cases) {
        item.params.nTextColor = c.colour;
        RegionDisplayInfo display;
        display.nColorType = c.colorType;
        const auto preview = calendar::RenderCalendarPreview(item.params, display, {2026, 2, 17});
        ASSERT_TRUE(preview.has_value());
        const std::size_t plane = 64 / 8 * 16;
        ASSERT_EQ(preview->planes.size(), plane * c.lit.size());
        for (std::size_t i = 0; i < c.lit.size(); ++i) {
            const auto begin = preview->planes.begin() + std::ptrdiff_t(i * plane);
            const bool any = std::any_of(begin, begin + std::ptrdiff_t(plane),
                                         [](std::uint8_t byte) { return byte != 0; });
            EXPECT_EQ(any, c.lit[i]) << c.colorType << ' ' << c.colour << " plane " << i;
        }
    }
}

TEST(CalendarPicture, AnAreaNoLargerThanTwiceItsBorderHasNoPreview)
{
    RegionDisplayInfo display;
    CalendarItem item(0, 0, 8, 20);
    item.params.border.BorderType = 1;
    item.params.border.WidthMagic = 4;
    EXPECT_FALSE(calendar::RenderCalendarPreview(item.params, display, {2026, 2, 17}).has_value());
    item.params.rect.AreaW = 9;
    const auto preview = calendar::RenderCalendarPreview(item.params, display, {2026, 2, 17});
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->area.left, 4);
    EXPECT_EQ(preview->area.width, 1);
    EXPECT_EQ(preview->area.height, 12);
}

// The preview's planes are no picture for the controller: an area lower than six dots has them.
TEST(CalendarPicture, ALowAreaStillHasPlanes)
{
    CalendarItem item(0, 0, 64, 4);
    item.params.useText = 1;
    item.params.text = u"一二三"_s;
    RegionDisplayInfo display;
    display.nColorType = 1;
    const auto preview = calendar::RenderCalendarPreview(item.params, display, {2026, 2, 17});
    ASSERT_TRUE(preview.has_value());
    ASSERT_EQ(preview->planes.size(), 2u * 8 * 4);
    EXPECT_NE(std::count(preview->planes.begin(), preview->planes.begin() + 32, 0), 32);
}

} // namespace
