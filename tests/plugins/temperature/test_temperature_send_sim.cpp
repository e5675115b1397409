// Temperature areas in whole screens: a screen with a count area and a temperature area reaches a
// simulated controller on loopback exactly as lxtool compiles it, and the compiled image carries
// the temperature item's send data as the plug-in's renderer builds it for that record.

#include "plugins/temperature/temperature_render.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using clockproject::AreaPlan;

// A temperature inside a border, in Fahrenheit with a negative correction and colours the
// controller reads as they are on this screen.
AreaPlan temperaturePlan()
{
    AreaPlan plan{kTemperatureArea, 41, 3, 50, 28};
    plan.setTemperature = [](TempItemParams& t) {
        t.border.BorderType = 1;
        t.border.WidthMagic = 2;
        t.UnitType = 1;
        t.FontClr = 3;
        t.UnitClr = 1;
        t.TemperatureCorrection = -7;
        t.LeveX = 4;
        t.VertY = 2;
    };
    return plan;
}

// The send data the renderer builds for the saved record on a full-colour screen; the area has no
// fixed text, so the editor library's page is dark.
QByteArray expectedSendData(const TempItemParams& temperature)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 256;
    display.nScreenHeight = 64;
    display.nColorType = 2;
    return temperature::BuildTempSendData(temperature, display, {});
}

TEST(TemperatureSendSim, TheControllerReceivesACountAndATemperatureAsLxtoolCompilesThem)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"sensors.lx3"_s);
    const clockproject::SavedProject saved =
        clockproject::saveProject(project, {{kCountArea, 2, 2, 36, 20}, temperaturePlan()});
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.areas.size(), 2u);

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4660));

    const auto areas = clockproject::imageAreas(delivery.compiled);
    ASSERT_TRUE(areas);
    const clockproject::ImageArea* count = clockproject::findArea(*areas, kCountArea, 2, 2);
    ASSERT_NE(count, nullptr) << "the count area";
    EXPECT_FALSE(count->content.isEmpty());
    const clockproject::ImageArea* temperature =
        clockproject::findArea(*areas, kTemperatureArea, 43, 5);
    ASSERT_NE(temperature, nullptr) << "the temperature area";
    const QByteArray expected = expectedSendData(saved.areas[1].temperature);
    EXPECT_EQ(temperature->content.left(20).toHex(' '), expected.left(20).toHex(' '));
    EXPECT_EQ(temperature->content, expected);
}

} // namespace
