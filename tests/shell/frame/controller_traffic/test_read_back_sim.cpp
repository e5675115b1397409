// The main frame reads a screen's parameters back from a simulated controller on loopback.

#include "comm/comm_config.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/comm/sim_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString lastLogLine(CMainFrame& frame)
{
    const LogListModel* model = frame.logPane()->logList()->lineModel();
    return model->rowCount() ? model->line(model->rowCount() - 1).text : QString();
}

// A frame whose communication library reaches only the simulator, with one Ethernet screen
// selected.
struct SimulatedCard
{
    explicit SimulatedCard(const QString& controller)
        : simulator({controller})
    {
        EXPECT_TRUE(simulator.ready());
        EXPECT_TRUE(saveCommConfig(commConfigPath(), simulator.commConfig()));
        fixture = std::make_unique<testsupport::AppWithFrame>();
        screen = fixture->app().document().AddScreen();
        screen->communicationType = 3;
        frame().SetSelectedItem({0, -1, -1});
    }
    ~SimulatedCard() { QFile::remove(commConfigPath()); }
    CMainFrame& frame() { return fixture->frame(); }

    testsupport::SimulatorProcess simulator;
    std::unique_ptr<testsupport::AppWithFrame> fixture;
    CScreen* screen = nullptr;
};

TEST(ReadBackFromController, ParametersReachTheScreenAndTheLog)
{
    SimulatedCard card(u"medium=net,width=256,height=64,color=2"_s);
    card.frame().activity().OnReadBackParams();
    EXPECT_TRUE(card.frame().activity().isBusy());
    // Longer than the operation's ten-second time-out: a slow answer then fails on the time-out's
    // log line below rather than on a wait that races it.
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return !card.frame().activity().isBusy(); }, 15000));
    EXPECT_EQ(card.screen->width, 256);
    EXPECT_EQ(card.screen->height, 64);
    EXPECT_EQ(card.screen->color, 2);
    EXPECT_TRUE(lastLogLine(card.frame()).endsWith(u"The parameters were read back."_s));
}

TEST(ReadBackFromController, WithheldAnswerEndsInTheTimeOut)
{
    SimulatedCard card(u"medium=net,width=256,withhold=1"_s);
    card.frame().activity().OnReadBackParams();
    // The operation waits its full ten seconds.
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return !card.frame().activity().isBusy(); }, 20000));
    EXPECT_EQ(card.screen->width, 128);
    EXPECT_TRUE(lastLogLine(card.frame()).endsWith(u"The controller did not answer in time."_s));
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return card.frame().statusPaneText(2).endsWith(u"The controller did not answer in time."_s);
    }));
    EXPECT_EQ(card.frame().statusPane(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
