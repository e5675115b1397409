// The send data of two clock layouts in the program's own LED font, byte for byte: what the
// controller composes the clock from must not change unnoticed.

#include "plugins/timer/timer_glyphs.h"
#include "plugins/timer/timer_render.h"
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

TEST(TimerGolden, SendDataOfTwoLayouts)
{
    const testsupport::ScopedTimeZone zone("UTC");
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    display.nColorType = 1;
    const timer::WallClockReading now{2025, 3, 5, 13, 5, 9};
    const Layout layouts[] = {{"timer/single-line.bin", singleLine()},
                              {"timer/two-lines.bin", twoLines()}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.file);
        ASSERT_EQ(QFontInfo(timer::ClockFont(layout.params)).family(), u"LX_Font");
        const QByteArray golden = testsupport::readFile(testsupport::dataFile(layout.file));
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(timer::BuildTimerSendData(layout.params, display, now).toHex(), golden.toHex());
    }
}

} // namespace
