// The calendar's send data through its library: the header and where each block starts, the
// glyph sets, the festival table with its name planes, the colour exchange of screens whose green
// and blue lines are swapped, and the lunar tables at the end.

#include "calendar/calendar_glyphs.h"
#include "calendar/lunar_table_block.h"
#include "plugins/calendar/calendar_glyphs.h"
#include "plugins/calendar/calendar_send.h"
#include "plugins/clock_common/clock_text.h"
#include "tests/plugins/calendar/calendar_item_support.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using calendartest::CalendarItem;
using calendartest::festival;

int number(const QByteArray& data, int at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(data.at(at + i));
    return int(value);
}

int planeSize(int width, int height)
{
    return clock_common::roundUpTo8(width) / 8 * height;
}

// The header's sizes of a send data.
struct Header
{
    int glyph = 0;
    int digit = 0;
    int text = 0;
    int height = 0;
    explicit Header(const QByteArray& data)
        : glyph(number(data, 10, 2))
        , digit(number(data, 12, 2))
        , text(number(data, 14, 2))
        , height(number(data, 16, 2))
    {}
};

QString glyphAt(std::u16string_view set, int index)
{
    return QString(QChar(set[std::size_t(index)]));
}

class CalendarSend : public ::testing::Test
{
protected:
    QByteArray build() { return calendar::BuildCalendarSendData(item.params, display); }

    CalendarItem item;
    RegionDisplayInfo display;
};

TEST_F(CalendarSend, BlocksFollowTheHeaderInOrderWithTheLunarTablesLast)
{
    item.params.text = u"欢迎光临"_s;
    item.setFestivals({festival(u"春节"_s, FestivalDayType::Lunar, 1, 1)});
    const QByteArray data = build();
    const Header header(data);
    ASSERT_GT(header.glyph, 0);
    ASSERT_GT(header.height, 0);

    const int glyphPlane = planeSize(header.glyph, header.height);
    const int digitPlane = planeSize(header.digit, header.height);
    const int textPlane = planeSize(header.text, header.height);
    const int tableStart = 50 + 82 * glyphPlane + 10 * digitPlane + textPlane;
    EXPECT_EQ(number(data, 18, 4), 50);
    EXPECT_EQ(number(data, 22, 4), 50 + 82 * glyphPlane);
    EXPECT_EQ(number(data, 26, 4), 50 + 82 * glyphPlane + 10 * digitPlane);
    EXPECT_EQ(number(data, 30, 4), tableStart);
    EXPECT_EQ(data.mid(38, 12), QByteArray(12, '\0'));

    const int lunarStart = number(data, 34, 4);
    EXPECT_EQ(data.mid(lunarStart), BuildLunarTableBlock());
    EXPECT_EQ(data.size(), lunarStart + kLunarTableBlockSize);
}

TEST_F(CalendarSend, TheHeaderCarriesTheChoicesAsStored)
{
    CalendarItemParams& p = item.params;
    p.nShowType = 1;
    p.nStemsAndBranchesColor = 1;
    p.nLunarDateColor = 2;
    p.nSolarTermColor = 5;
    p.nTextColor = 6;
    p.useStemsAndBranches = 1;
    p.useText = 1;
    const QByteArray data = build();
    EXPECT_EQ(data.left(10), QByteArray::fromHex("01010205060100010000"));
}

TEST_F(CalendarSend, AnEmptyFixedTextHasNoWidthOffsetOrPlane)
{
    item.params.useText = 1;
    const QByteArray data = build();
    const Header header(data);
    EXPECT_EQ(header.text, 0);
    EXPECT_EQ(number(data, 26, 4), 0);
    const int digitsEnd = number(data, 22, 4) + 10 * planeSize(header.digit, header.height);
    EXPECT_EQ(number(data, 30, 4), digitsEnd);
}

// The controller is sent the fixed text whether it shows it or not, and counts its height.
TEST_F(CalendarSend, AFixedTextNotShownIsStillSent)
{
    item.params.useText = 0;
    item.params.text = QStringLiteral("ABC");
    const QByteArray data = build();
    const Header header(data);
    const QFont font = calendar::CalendarFont(item.params);
    EXPECT_EQ(header.text,
              calendar::WholeDots(clock_common::MeasureClockText(font, u"ABC"_s).width));
    const int textStart = number(data, 26, 4);
    EXPECT_EQ(data.mid(textStart, planeSize(header.text, header.height)),
              clock_common::DrawGlyphCell(font, u"ABC"_s, clock_common::roundUpTo8(header.text),
                                          header.height, clock_common::GlyphAlignment::Left));
}

TEST_F(CalendarSend, TheDigitCellIsOneDotWiderUpToTwelvePixels)
{
    for (int size : {12, 13}) {
        item.params.nFontSize = size;
        const QFont font = calendar::CalendarFont(item.params);
        const int measured = calendar::WholeDots(
            clock_common::MeasureBlock(font, clock_common::SplitIntoGlyphs(u"0123456789"_s)).width);
        EXPECT_EQ(Header(build()).digit, size <= 12 ? measured + 1 : measured) << size;
    }
}

TEST_F(CalendarSend, TheGlyphBlockIsTheItemsSetInIndexOrder)
{
    struct Case
    {
        int language;
        std::u16string_view set;
    };
    for (const Case& c : {Case{0, CalendarGlyphs}, Case{1, CalendarGlyphsTraditional}}) {
        item.params.nLanguage = c.language;
        const QByteArray data = build();
        const Header header(data);
        const QFont font = calendar::CalendarFont(item.params);
        const int plane = planeSize(header.glyph, header.height);
        // 丑 or 醜 (11), 马 or 馬 (28), and 今, the last.
        for (int index : {11, 28, 81}) {
            const QByteArray expected = clock_common::DrawGlyphCell(
                font, glyphAt(c.set, index), clock_common::roundUpTo8(header.glyph), header.height,
                clock_common::GlyphAlignment::Left);
            EXPECT_EQ(data.mid(50 + index * plane, plane), expected)
                << "language " << c.language << " glyph " << index;
        }
    }
    item.params.nLanguage = 0;
    const QByteArray simplified = build();
    item.params.nLanguage = 1;
    const QByteArray traditional = build();
    const int plane = planeSize(Header(simplified).glyph, Header(simplified).height);
    EXPECT_NE(simplified.mid(50 + 11 * plane, plane), traditional.mid(50 + 11 * plane, plane));
    EXPECT_EQ(simplified.mid(50, plane), traditional.mid(50, plane)); // 甲 in both sets
}

// One 12-byte entry of the festival table.
struct FestivalEntry
{
    int colour = 0;
    int dayType = 0;
    int width = 0;
    int month = 0;
    int day = 0;
    int plane = 0;
    FestivalEntry(const QByteArray& data, int at)
        : colour(quint8(data[at]))
        , dayType(quint8(data[at + 1]))
        , width(number(data, at + 2, 2))
        , month(number(data, at + 4, 2))
        , day(number(data, at + 6, 2))
        , plane(number(data, at + 8, 4))
    {}
};

// All festivals go out, each with its plane after the table; an empty name has none, and its
// offset is where its plane would have begun.
TEST_F(CalendarSend, FestivalTableEntriesPointAtTheirNamePlanes)
{
    item.params.useFestivals = 1;
    item.setFestivals({festival(u"春节"_s, FestivalDayType::Lunar, 1, 1, 2),
                       festival(QString(), FestivalDayType::Gregorian, 12, 31, 5),
                       festival(u"教师节"_s, FestivalDayType::Gregorian, 9, 10, 7)});
    const QByteArray data = build();
    const Header header(data);
    const QFont font = calendar::CalendarFont(item.params);
    EXPECT_EQ(quint8(data[9]), 3);

    const int table = number(data, 30, 4);
    const FestivalEntry spring(data, table);
    const FestivalEntry unnamed(data, table + 12);
    const FestivalEntry teachers(data, table + 24);
    EXPECT_EQ(spring.colour, 2);
    EXPECT_EQ(spring.dayType, 0);
    EXPECT_EQ(spring.width, calendar::MeasuredWidth(font, u"春节"_s));
    EXPECT_EQ(spring.month, 1);
    EXPECT_EQ(spring.day, 1);
    EXPECT_EQ(spring.plane, table + 3 * 12);
    const int afterSpring = spring.plane + planeSize(spring.width, header.height);
    EXPECT_EQ(unnamed.colour, 5);
    EXPECT_EQ(unnamed.dayType, 1);
    EXPECT_EQ(unnamed.width, 0);
    EXPECT_EQ(unnamed.month, 12);
    EXPECT_EQ(unnamed.day, 31);
    EXPECT_EQ(unnamed.plane, afterSpring);
    EXPECT_EQ(teachers.plane, afterSpring);
    EXPECT_EQ(teachers.width, calendar::MeasuredWidth(font, u"教师节"_s));

    const int teachersPlane = planeSize(teachers.width, header.height);
    EXPECT_EQ(data.mid(teachers.plane, teachersPlane),
              clock_common::DrawGlyphCell(font, u"教师节"_s,
                                          clock_common::roundUpTo8(teachers.width), header.height,
                                          clock_common::GlyphAlignment::Left));
    EXPECT_EQ(number(data, 34, 4), teachers.plane + teachersPlane);
}

TEST_F(CalendarSend, FestivalsSwitchedOffAreSentWithACountOfZero)
{
    item.setFestivals({festival(u"春节"_s, FestivalDayType::Lunar, 1, 1),
                       festival(u"元旦"_s, FestivalDayType::Gregorian, 1, 1)});
    item.params.useFestivals = 0;
    const QByteArray off = build();
    item.params.useFestivals = 1;
    const QByteArray on = build();
    EXPECT_EQ(quint8(off[9]), 0);
    EXPECT_EQ(quint8(on[9]), 2);
    EXPECT_EQ(off.mid(10), on.mid(10));
    EXPECT_EQ(FestivalEntry(off, number(off, 30, 4) + 12).month, 1);
}

// A count beyond the array, or no array at all, never reads past what the item holds.
TEST_F(CalendarSend, TheFestivalCountIsHeldToTheArray)
{
    item.params.useFestivals = 1;
    std::vector<FestivalRecord> fifty(kCalendarHolidayCount,
                                      festival(u"X"_s, FestivalDayType::Gregorian, 1, 1));
    item.setFestivals(fifty);
    item.params.holidayCount = 51;
    const QByteArray full = build();
    EXPECT_EQ(quint8(full[9]), kCalendarHolidayCount);
    const int namePlane = planeSize(
        calendar::MeasuredWidth(calendar::CalendarFont(item.params), u"X"_s), Header(full).height);
    EXPECT_EQ(number(full, 34, 4), number(full, 30, 4) + kCalendarHolidayCount * (12 + namePlane));

    item.params.holidays = nullptr;
    const QByteArray none = build();
    EXPECT_EQ(quint8(none[9]), 0);
    EXPECT_EQ(number(none, 34, 4), number(none, 30, 4));
}

// On a full-colour screen whose green and blue lines are swapped, green goes out as blue and
// yellow as magenta, and back; other screens get the codes as stored.
TEST_F(CalendarSend, ColourCodesAreExchangedForSwappedFullColourScreens)
{
    struct Case
    {
        int colorType;
        int swapped;
        QByteArray colours;        // bytes 1-4 for codes 1, 3, 2, 4
        QByteArray festivalColour; // for code 1
    };
    const Case cases[] = {{2, 1, QByteArray::fromHex("03010402"), QByteArray::fromHex("03")},
                          {2, 0, QByteArray::fromHex("01030204"), QByteArray::fromHex("01")},
                          {1, 1, QByteArray::fromHex("01030204"), QByteArray::fromHex("01")}};
    item.params.nStemsAndBranchesColor = 1;
    item.params.nLunarDateColor = 3;
    item.params.nSolarTermColor = 2;
    item.params.nTextColor = 4;
    item.setFestivals({festival(u"春节"_s, FestivalDayType::Lunar, 1, 1, 1)});
    for (const Case& c : cases) {
        display.nColorType = c.colorType;
        display.bSwapBG = c.swapped;
        const QByteArray data = build();
        EXPECT_EQ(data.mid(1, 4).toHex(), c.colours.toHex()) << c.colorType << c.swapped;
        EXPECT_EQ(data.mid(number(data, 30, 4), 1).toHex(), c.festivalColour.toHex());
    }
}

} // namespace
