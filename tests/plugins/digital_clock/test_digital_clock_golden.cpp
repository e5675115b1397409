// The send data of two clock layouts in the program's own LED font, byte for byte: what the
// controller composes the clock from must not change unnoticed.

#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/support/test_support.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

struct Layout
{
    const char* file;
    TimerItemParams params;
};

TimerItemParams singleLine()
{
    TimerItemParams params;
    params.rect = {0, 0, 128, 16};
    params.strFontType = QStringLiteral("LX_Font");
    params.FontSize = 9;
    params.ShowDate = params.ShowWeek = params.ShowTime = 1;
    params.DateStyle = 3;
    params.WeekStyle = 1;
    params.TimeStyle = 6;
    params.LineSpace = 2;
    params.TimeFontClr = 2;
    return params;
}

TimerItemParams twoLines()
{
    TimerItemParams params = singleLine();
    params.rect = {8, 0, 96, 32};
    params.ShowMode = 2;
    params.FontSize = 12;
    params.DateStyle = 4;
    params.WeekStyle = 2;
    params.TimeStyle = 0;
    params.nBlod_Timer = 1;
    params.nItalic_Timer = 1;
    params.Underline_Timer = 1;
    params.DiffHour = -5;
    params.DiffMin = -30;
    return params;
}

TEST(DigitalClockGolden, SendDataOfTwoLayouts)
{
    const testsupport::ScopedTimeZone zone("UTC");
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    display.nColorType = 1;
    const clock_common::WallClockReading now{2025, 3, 5, 13, 5, 9};
    const Layout layouts[] = {{"timer/single-line.bin", singleLine()},
                              {"timer/two-lines.bin", twoLines()}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.file);
        ASSERT_EQ(QFontInfo(digital_clock::ClockFont(layout.params)).family(), u"LX_Font");
        const QByteArray golden = testsupport::readFile(testsupport::dataFile(layout.file));
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(digital_clock::BuildTimerSendData(layout.params, display, now).toHex(),
                  golden.toHex());
    }
}

// Which cell is which: each checked cell of the send data is the one drawn for its own text, so a
// block in the wrong order or AM and PM exchanged cannot pass with golden bytes the code wrote.
TEST(DigitalClockGolden, EachCellHoldsItsOwnText)
{
    const testsupport::ScopedTimeZone zone("UTC");
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    display.nColorType = 1;
    TimerItemParams params = singleLine();
    params.WeekStyle = 3;
    const QByteArray data = digital_clock::BuildTimerSendData(
        params, display, clock_common::WallClockReading{2025, 3, 5, 13, 5, 9});
    const auto offsetAt = [&data](int at) {
        return int(quint8(data[at])) << 24 | int(quint8(data[at + 1])) << 16 |
               int(quint8(data[at + 2])) << 8 | int(quint8(data[at + 3]));
    };
    const QFont font = digital_clock::ClockFont(params);
    const digital_clock::CellSizes cells =
        digital_clock::CellSizesOf(digital_clock::MeasureBlocks(font, params));
    const auto cellBytes = [&cells](int width) {
        return clock_common::roundUpTo8(width) / 8 * cells.height;
    };

    for (int k : {0, 1, 7, 11}) {
        const QByteArray expected = digital_clock::DrawTimerCell(
            font, digital_clock::kDigitGlyphs.mid(k, 1), cells.digit, cells.height);
        EXPECT_EQ(data.mid(50 + k * cellBytes(cells.digit), expected.size()), expected) << k;
    }
    const QStringList week = digital_clock::WeekGlyphNames(params.WeekStyle);
    const QByteArray tuesday =
        digital_clock::DrawTimerCell(font, week.at(2), cells.week, cells.height);
    EXPECT_EQ(data.mid(offsetAt(24) + 2 * cellBytes(cells.week), tuesday.size()), tuesday);

    const clock_common::TextSize pm =
        clock_common::MeasureClockText(font, digital_clock::PmGlyphText(params.TimeStyle));
    const QByteArray am = digital_clock::DrawTimerCell(
        font, digital_clock::AmGlyphText(params.TimeStyle), int(pm.width), int(pm.height));
    const QByteArray pmCell = digital_clock::DrawTimerCell(
        font, digital_clock::PmGlyphText(params.TimeStyle), int(pm.width), int(pm.height));
    ASSERT_NE(am, pmCell);
    EXPECT_EQ(data.mid(offsetAt(34), am.size()), am);
    EXPECT_EQ(data.mid(offsetAt(38)), pmCell);
}

} // namespace
