// A project with a digital clock area, made with the project model and saved, reaches a simulated
// controller on loopback as lxtool compiles it, with the clock's glyph cells in it.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The clock's settings that the test fixes; the rest are the area's defaults.
void setClock(TimerItemParams& clock)
{
    clock.strFontType = QStringLiteral("LX_Font");
    clock.FontSize = 9;
    clock.ShowMode = 0;
    clock.DateStyle = 0;
    clock.TimeStyle = 1;
    clock.WeekStyle = 1;
    clock.TimeFontClr = 1;
}

TEST(DigitalClockSendSim, TheControllerReceivesTheClockAsLxtoolCompilesIt)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("clock.lx3"));
    TimerItemParams clock;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kDigitalClockArea, 0);
        ASSERT_NE(area, nullptr);
        auto* block = static_cast<TimerItemParams*>(area->GetParamBlock());
        ASSERT_NE(block, nullptr);
        setClock(*block);
        clock = *block;
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }

    // The clock's line width is measured on the texts of the moment; the two compilations agree
    // because every digit of the LED font is as wide as the others.
    const QFont font = digital_clock::ClockFont(clock);
    for (char digit = '1'; digit <= '9'; ++digit)
        ASSERT_EQ(clock_common::MeasureClockText(font, QString(QChar(digit))).width,
                  clock_common::MeasureClockText(font, QStringLiteral("0")).width);
    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4660));
    const QByteArray& received = delivery.received;

    // The digit and unit cells depend on the font alone.
    RegionDisplayInfo display;
    display.nScreenWidth = 256;
    const QByteArray data =
        digital_clock::BuildTimerSendData(clock, display, clock_common::CurrentWallClock());
    const int cells =
        int(qFromBigEndian<quint32>(data.constData() + 18)) - digital_clock::kSendHeaderSize;
    EXPECT_TRUE(received.contains(data.mid(digital_clock::kSendHeaderSize, cells)));
}

} // namespace
