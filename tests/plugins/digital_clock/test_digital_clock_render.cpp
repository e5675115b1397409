// The digital clock's send data and preview picture: the rounding of the cell sizes, the header
// the controller reads, the glyph cells, and where the date, week day and time lie in the area.

#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using clock_common::TextSize;
using digital_clock::BlockSizes;

constexpr auto bigEndian = &clocktest::readBigEndian;

TimerItemParams clockItem()
{
    TimerItemParams params;
    params.rect = {0, 0, 128, 32};
    params.strFontType = QStringLiteral("LX_Font");
    params.FontSize = 9;
    params.ShowDate = params.ShowWeek = params.ShowTime = 1;
    params.WeekStyle = 1;
    return params;
}

RegionDisplayInfo screen(int colorType = 2, int swapped = 0)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    display.nColorType = colorType;
    display.bSwapBG = swapped;
    display.nTextScan = 30;
    return display;
}

const clock_common::WallClockReading kAfternoon{2025, 3, 5, 13, 5, 9};

TEST(DigitalClockCells, WidthsAreRoundedAsTheControllerReadsThem)
{
    struct Case
    {
        const char* what;
        BlockSizes blocks;
        bool italic;
        digital_clock::CellSizes drawn;
        digital_clock::HeaderWidths header;
    };
    const Case cases[] = {
        {"plain widths keep their 0.9 dot",
         {{12.1, 15.2}, {16, 15}, {0, 0}, {20.5, 14}},
         false,
         {16, 13, 16, 0, 21},
         {13, 16, 0, 20}},
        {"italic widths go to whole bytes",
         {{12.1, 15.2}, {16, 15}, {40.2, 15}, {20.5, 14}},
         true,
         {16, 13, 16, 41, 21},
         {16, 16, 48, 24}},
        {"an empty week block stays empty",
         {{8, 10}, {8, 10}, {0, 0}, {0, 0}},
         true,
         {10, 8, 8, 0, 0},
         {8, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const digital_clock::CellSizes drawn = digital_clock::CellSizesOf(c.blocks);
        EXPECT_EQ(drawn.height, c.drawn.height);
        EXPECT_EQ(drawn.digit, c.drawn.digit);
        EXPECT_EQ(drawn.unit, c.drawn.unit);
        EXPECT_EQ(drawn.month, c.drawn.month);
        EXPECT_EQ(drawn.week, c.drawn.week);
        const digital_clock::HeaderWidths header =
            digital_clock::HeaderWidthsOf(c.blocks, c.italic);
        EXPECT_EQ(header.digit, c.header.digit);
        EXPECT_EQ(header.unit, c.header.unit);
        EXPECT_EQ(header.month, c.header.month);
        EXPECT_EQ(header.week, c.header.week);
    }
}

TEST(DigitalClockCells, LineWidthTakesTheWidestLineUpToTheScreen)
{
    const TextSize date{50.2, 10}, week{20, 10}, time{40, 10};
    EXPECT_EQ(digital_clock::LineWidth(date, week, time, 0, 128), 51);
    EXPECT_EQ(digital_clock::LineWidth(date, week, time, 2, 128), 60);
    EXPECT_EQ(digital_clock::LineWidth(date, week, time, 2, 48), 48);
}

TEST(DigitalClockCells, ACellIsPaddedToWholeBytesAndAnUnderlineSpansIt)
{
    QFont font = digital_clock::ClockFont(clockItem());
    const QByteArray plain = digital_clock::DrawTimerCell(font, QStringLiteral("8"), 13, 12);
    EXPECT_EQ(plain.size(), 2 * 12);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(plain.at(row * 2 + 1) & 0x07, 0) << "padding of row " << row;

    font.setUnderline(true);
    const QByteArray underlined = digital_clock::DrawTimerCell(font, QStringLiteral("8"), 13, 12);
    EXPECT_EQ(quint8(underlined.at(22)), 0xFF);
    EXPECT_EQ(quint8(underlined.at(23)), 0xFF);
    EXPECT_TRUE(digital_clock::DrawTimerCell(font, QStringLiteral("8"), 0, 12).isEmpty());
}

TEST(DigitalClockSendData, HeaderCarriesTheChoicesAndTheBlocksFollowIt)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimerItemParams params = clockItem();
    params.ShowMode = 2;
    params.LineSpace = 7;
    params.Local = 1;
    params.DateStyle = 0;
    params.DiffHour = -5;
    params.DiffMin = -30;
    params.DateFontClr = 1;
    params.WeekFontClr = 3;
    params.TimeFontClr = 4;
    params.ShowTime = 0;
    const QByteArray data = digital_clock::BuildTimerSendData(params, screen(2, 1), kAfternoon);
    ASSERT_GE(data.size(), digital_clock::kSendHeaderSize);

    const QByteArray choices = QByteArray::fromHex("020307"
                                                   "0001ff"
                                                   "030100"
                                                   "01"
                                                   "fbe2");
    EXPECT_EQ(data.left(12).toHex(), choices.toHex());
    EXPECT_EQ(data.mid(42, 8), QByteArray(8, '\0'));

    const int height = int(bigEndian(data, 12, 2));
    const int digitBytes = clock_common::roundUpTo8(int(bigEndian(data, 14, 2))) / 8 * height;
    const int unitBytes = clock_common::roundUpTo8(int(bigEndian(data, 16, 2))) / 8 * height;
    const quint32 months = bigEndian(data, 18, 4);
    ASSERT_GT(height, 0);
    EXPECT_EQ(months, quint32(digital_clock::kSendHeaderSize + 13 * digitBytes + 7 * unitBytes));
    // No month names in this date style: the week block starts where the months would.
    EXPECT_EQ(bigEndian(data, 22, 2), 0u);
    EXPECT_EQ(bigEndian(data, 24, 4), months);
    const quint32 am = bigEndian(data, 34, 4);
    const quint32 pm = bigEndian(data, 38, 4);
    EXPECT_GT(am, months);
    EXPECT_EQ(data.size() - pm, pm - am);
    EXPECT_EQ((pm - am) % (clock_common::roundUpTo8(int(bigEndian(data, 32, 2))) / 8), 0u);
}

TEST(DigitalClockSendData, ColoursMapOnlyOnFullColourScreensWithSwappedLines)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimerItemParams params = clockItem();
    params.DateFontClr = 1;
    params.WeekFontClr = 3;
    params.TimeFontClr = 9;
    struct Case
    {
        RegionDisplayInfo display;
        const char* colours;
    };
    const Case cases[] = {
        {screen(2, 1), "030100"}, {screen(2, 0), "010309"}, {screen(1, 1), "010309"}};
    for (const Case& c : cases) {
        const QByteArray data = digital_clock::BuildTimerSendData(params, c.display, kAfternoon);
        EXPECT_EQ(data.mid(6, 3).toHex(), QByteArray(c.colours));
    }
}

TEST(DigitalClockSendData, NoWeekNamesOutsideTheLanguages)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimerItemParams params = clockItem();
    params.WeekStyle = 13;
    params.TimeStyle = 6;
    const QByteArray data = digital_clock::BuildTimerSendData(params, screen(), kAfternoon);
    EXPECT_EQ(bigEndian(data, 28, 2), 0u);
    EXPECT_EQ(bigEndian(data, 34, 4), quint32(bigEndian(data, 24, 4)));
}

int litColumns(const QImage& picture, int x0, int x1)
{
    int lit = 0;
    for (int x = x0; x < x1; ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0)) {
                ++lit;
                break;
            }
        }
    }
    return lit;
}

TEST(DigitalClockPreview, ThePictureIsTheAreaLessItsBorder)
{
    TimerItemParams params = clockItem();
    params.rect = {0, 0, 64, 16};
    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    const QImage picture = digital_clock::DrawClockPicture(params, kAfternoon, false);
    EXPECT_EQ(picture.size(), QSize(60, 12));
    params.border.BorderType = 0;
    EXPECT_EQ(digital_clock::DrawClockPicture(params, kAfternoon, false).size(), QSize(64, 16));
    params.rect = {0, 0, 4, 4};
    params.border.BorderType = 1;
    EXPECT_EQ(digital_clock::DrawClockPicture(params, kAfternoon, false).size(), QSize(1, 1));
}

TEST(DigitalClockPreview, TheColonOfHoursAndMinutesBlinks)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimerItemParams params = clockItem();
    params.ShowDate = params.ShowWeek = 0;
    params.TimeStyle = 1;
    const QImage shown = digital_clock::DrawClockPicture(params, kAfternoon, false);
    const QImage hidden = digital_clock::DrawClockPicture(params, kAfternoon, true);
    ASSERT_NE(shown, hidden);
    // Only the middle cell of "13:05" differs.
    int firstDiff = shown.width(), lastDiff = -1;
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            if (shown.pixel(x, y) != hidden.pixel(x, y)) {
                firstDiff = std::min(firstDiff, x);
                lastDiff = std::max(lastDiff, x);
            }
        }
    }
    EXPECT_GT(litColumns(shown, 0, firstDiff), 0) << "the hour digits stay";
    EXPECT_GT(litColumns(shown, lastDiff + 1, shown.width()), 0) << "the minute digits stay";
    // The wall clock's second says which: the colon shows on even seconds.
    for (const int second : {0, 1, 8, 9, 58, 59}) {
        const clock_common::WallClockReading now{2025, 3, 5, 13, 5, second};
        EXPECT_EQ(digital_clock::ColonHiddenAt(now), second % 2 == 1) << second;
    }
    // Other styles draw the colon every time.
    params.TimeStyle = 0;
    EXPECT_EQ(digital_clock::DrawClockPicture(params, kAfternoon, false),
              digital_clock::DrawClockPicture(params, kAfternoon, true));
}

// The rows that hold ink, as [first, last + 1); {0, 0} for none.
std::pair<int, int> inkRows(const QImage& picture)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first < 0 ? 0 : first, last + 1};
}

TEST(DigitalClockPreview, DateWeekAndTimeAreCentredInTheirLayout)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const TimerItemParams base = clockItem();
    const int h = digital_clock::CellSizesOf(
                      digital_clock::MeasureBlocks(digital_clock::ClockFont(base), base))
                      .height;
    const int s = 2;
    struct Case
    {
        const char* what;
        int mode;
        bool date, week, time;
        int bandTop; // where the first line's cells start
        int lines;
    };
    const Case cases[] = {
        {"one line", 0, true, true, true, (32 - h) / 2, 1},
        {"three lines", 1, true, true, true, (s - 3 * (h + s) + 32) / 2, 3},
        {"two lines", 2, true, true, true, (s - 2 * (h + s) + 32) / 2, 2},
        {"two lines, the week alone", 2, false, true, false, (s - (h + s) + 32) / 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimerItemParams params = base;
        params.rect = {0, 0, 128, 32};
        params.LineSpace = s;
        params.ShowMode = std::int8_t(c.mode);
        params.ShowDate = c.date;
        params.ShowWeek = c.week;
        params.ShowTime = c.time;
        const auto [first, end] =
            inkRows(digital_clock::DrawClockPicture(params, kAfternoon, false));
        ASSERT_LT(first, end);
        EXPECT_GE(first, std::max(0, c.bandTop));
        EXPECT_LE(end, c.bandTop + c.lines * h + (c.lines - 1) * s);
        // Ink in the last line: more than one line's band is used.
        EXPECT_GT(end, c.bandTop + (c.lines - 1) * (h + s));
    }
}

TEST(DigitalClockPreview, ALineWiderThanTheAreaStartsAtTheLeftEdge)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimerItemParams params = clockItem();
    params.rect = {0, 0, 32, 16};
    params.DateStyle = 4;
    const QImage picture = digital_clock::DrawClockPicture(params, kAfternoon, false);
    EXPECT_GT(litColumns(picture, 0, 2), 0);
}

} // namespace
