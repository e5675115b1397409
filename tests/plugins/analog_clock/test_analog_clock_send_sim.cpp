// Analog clocks in whole screens: a screen of clocks reaches a simulated controller on loopback
// exactly as lxtool compiles it, and a clock among areas of every kind compiles with its bytes.
// The clock's block H and face planes come from the drawing rules
// (analog_clock_reference_support.h).

#include "tests/comm/sim_support.h"
#include "tests/plugins/analog_clock/analog_clock_project_support.h"
#include "tests/plugins/analog_clock/analog_clock_reference_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Block H and the face planes of a clock whose face draws no text.
QByteArray referenceSendStart(const DialItemParams& clock)
{
    const analogclockref::Planes planes = analogclockref::packPlanes(
        analogclockref::drawFace(clock, false, {}), analogclockref::sendLeft(clock), 2);
    return analogclockref::blockH(clock, int(planes.bytes.size())) + planes.bytes;
}

TEST(AnalogClockSendSim, TheControllerReceivesTheClocksAsLxtoolCompilesThem)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"clocks.lx3"_s);
    const analogclocktest::SavedProject saved =
        analogclocktest::saveProject(project, analogclocktest::sampleClockPlans());
    ASSERT_TRUE(saved.saved);

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4660));
    const QByteArray& received = delivery.received;
    for (std::size_t i = 0; i < saved.clocks.size(); ++i) {
        if (!analogclocktest::sendFaceFontFree(saved.clocks[i]))
            continue;
        EXPECT_GE(analogclocktest::findOnce(received, referenceSendStart(saved.clocks[i])), 0)
            << "clock " << i + 1;
    }
}

// Kinds 1 to 12 side by side, 7 to 12 in a second program (a program shows at most eight areas
// with content), the analog clock (kind 5) with the area's defaults but for its colours and time
// difference.
TEST(AnalogClockEveryKind, AClockAmongAreasOfEveryKindCompilesWithItsBytes)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"every-kind.lx3"_s);
    std::vector<analogclocktest::AreaPlan> plans;
    for (int kind = 1; kind <= 12; ++kind)
        plans.push_back({kind, 4 + 20 * (kind - 1), 4, 18, 20, {}, kind <= 6 ? 0 : 1});
    plans[kAnalogClockArea - 1].setClock = [](DialItemParams& c) {
        c.HourRadiusClr_Dial = 2;
        c.SecondRadiusClr_Dial = 5;
        c.HOURDIFF_Dial = -7;
        c.MINUTEDIFF_Dial = 45;
    };
    const analogclocktest::SavedProject saved = analogclocktest::saveProject(project, plans);
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.clocks.size(), 1u);

    const QString imageFile = folder.filePath(u"image.bin"_s);
    const testsupport::ToolRun compiled =
        testsupport::runLxtool({u"image"_s, project, u"-o"_s, imageFile});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err.toStdString();
    const QByteArray image = testsupport::readFile(imageFile);
    EXPECT_GE(analogclocktest::findOnce(image, referenceSendStart(saved.clocks.front())), 0);
}

} // namespace
