// `lxtool screen-params` and `lxtool scan-search` against the simulated controller on loopback.

#include "comm/comm_config.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/scan_mode/scan_mode_texts.h"
#include "params/wizard/screen_param_block.h"
#include "protocol/command_packets.h"
#include "tests/service/service_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::NetworkScreenProject;
using testsupport::toolReport;

TEST(LxtoolScreenParams, SendsTheScreensBlockWithTheFieldsNamedAndSaysWhetherItWasTaken)
{
    testsupport::loadEnglishTexts();
    struct Case
    {
        const char* what;
        QString controller;
        QStringList fields;
        int exitCode;
        QString lastLine; // how the answer ends
    };
    const Case cases[] = {
        {"taken", u"medium=net"_s, {u"ScanMode=11"_s, u"width=1024"_s, u"nUnitID=800"_s}, 0, {}},
        {"refused by the controller",
         u"medium=net,error=0x14:3"_s,
         {},
         1,
         languageText(u"DataLengthError")},
        {"not answered", u"medium=net,withhold=1"_s, {}, 1, languageText(u"SendTimeOut")},
        {"a field the screen has not", u"medium=net"_s, {u"Colour=2"_s}, 2, {}},
    };
    for (const Case& c : cases) {
        NetworkScreenProject s(c.controller);
        ASSERT_TRUE(s.ready()) << c.what;
        const testsupport::ToolRun run = s.run(u"screen-params"_s, c.fields);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << toolReport(run);
        if (!c.lastLine.isEmpty()) {
            ASSERT_FALSE(run.lines().isEmpty()) << c.what;
            EXPECT_TRUE(run.lines().last().endsWith(c.lastLine))
                << c.what << ": " << toolReport(run);
        }
        if (c.exitCode != 0)
            continue;
        ScreenInfo expected;
        expected.communicationType = kMediumEthernet;
        expected.scanMode = 11;
        expected.width = 1024;
        expected.unitBoardId = 800;
        EXPECT_EQ(s.simulator.savedFile(1, u"params"_s), BuildScreenParamBlock(expected)) << c.what;
    }
}

TEST(LxtoolScanSearch, EveryScanModeIsShownInTurnAndTheSearchEnds)
{
    testsupport::loadEnglishTexts();
    const int modes = GetScanModeCount();
    ASSERT_GT(modes, 1);
    NetworkScreenProject s(u"medium=net"_s);
    ASSERT_TRUE(s.ready());
    const testsupport::ToolRun run = s.run(u"scan-search"_s, {u"--interval-ms"_s, u"1"_s});
    ASSERT_EQ(run.exitCode, 0) << toolReport(run);

    QStringList expected = {u"sent %1"_s.arg(ControlScanSearchBegin)};
    QStringList shown = {u"scan 1 begin"_s};
    for (int mode = 0; mode < modes; ++mode) {
        expected.append(u"sent %1"_s.arg(ControlScanMode(mode)));
        shown.append(u"scan 1 mode %1"_s.arg(mode));
    }
    expected += {u"sent %1"_s.arg(ControlScanSearchEnd), u"scan-mode %1"_s.arg(modes - 1)};
    shown.append(u"scan 1 end"_s);
    EXPECT_EQ(run.lines(), expected);

    // The controller saw each step once, in that order, the end included.
    ASSERT_TRUE(s.simulator.waitForLine(u"scan 1 end"_s));
    QStringList reported;
    for (const QString& line : s.simulator.lines()) {
        if (line.startsWith(u"scan "))
            reported.append(line);
    }
    EXPECT_EQ(reported, shown);
}

TEST(LxtoolScanSearch, AScreenWithoutAControllerToReachIsRefused)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"screen.lx3"_s);
    const QString config = folder.filePath(u"Comm.ini"_s);
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->communicationType = kMediumRelay;
    screen->controllerAddress.clear();
    screen->SaveParameters();
    ASSERT_TRUE(doc.SaveScreen(0, project));
    CommConfig loopback;
    loopback.loopbackOnly = true;
    ASSERT_TRUE(saveCommConfig(config, loopback));
    for (const QString& command : {u"scan-search"_s, u"screen-params"_s}) {
        const testsupport::ToolRun run =
            testsupport::runLxtool({command, project, u"--comm-config"_s, config});
        EXPECT_EQ(run.exitCode, 1) << toolReport(run);
        EXPECT_TRUE(run.lines().isEmpty()) << toolReport(run);
    }
    // Without the library's settings nothing goes out at all.
    EXPECT_EQ(testsupport::runLxtool({u"scan-search"_s, project}).exitCode, 2);
}

} // namespace
