// The wizard's scan-mode search inside a real main frame, through the program's own host of the
// wizard, against the simulated controller on loopback.

#include "comm/device_records.h"
#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "params/scan_mode/scan_search.h"
#include "platform/threads/window_message.h"
#include "protocol/packet_type.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The basic page as far as the search is concerned: the window the controller's answers reach.
class SearchPage : public QObject, public MessageWindow
{
public:
    SearchPage()
        : MessageWindow(this)
    {}
    ScanSearch* search = nullptr;

protected:
    LRESULT defaultMessage(const WindowMessage& message) override
    {
        if (search && (message.id == WM_DEVICE_REPLY || message.id == WM_DEVICE_REPLY2))
            search->OnOperationReply(message);
        return 0;
    }
};

QStringList scanLines(testsupport::SimulatorProcess& simulator)
{
    QStringList lines;
    for (const QString& line : simulator.lines()) {
        if (line.startsWith(u"scan "))
            lines.append(line);
    }
    return lines;
}

// A network screen selected in a real main frame whose controller is simulated, and a search of
// `modes` scan modes on it, stepping 1 ms after each answer.
struct SearchInTheFrame
{
    SearchInTheFrame(const QString& controller, int modes)
        : f({controller})
        , host(f.frame())
    {
        f.addScreen(kMediumEthernet);
        f.app().devices().networkDevices().push_back(CNetworkDevice{});
        search = std::make_unique<ScanSearch>(host, params, modes, &page);
        page.search = search.get();
        search->setInterval_ms(1);
    }
    bool ready() { return f.simulator()->ready(); }
    // The controller reported the end, and the operation of its answer ended.
    bool ended()
    {
        return f.simulator()->waitForLine(u"scan 1 end"_s, 15000) &&
               testsupport::processEventsUntil([&] { return !f.frame().activity().isBusy(); },
                                               15000);
    }

    testsupport::ServiceFrame f;
    FrameParamsHost host;
    ScreenInfo params;
    SearchPage page;
    std::unique_ptr<ScanSearch> search;
};

TEST(ScanSearchInTheProgram, EveryModeReachesTheControllerAndTheEndIsNotLost)
{
    constexpr int kModes = 5;
    SearchInTheFrame s(u"medium=net"_s, kModes);
    ASSERT_TRUE(s.ready());
    s.search->OnBegin();
    ASSERT_TRUE(s.search->searching());
    ASSERT_TRUE(s.ended());
    QStringList expected = {u"scan 1 begin"_s};
    for (int mode = 0; mode < kModes; ++mode)
        expected.append(u"scan 1 mode %1"_s.arg(mode));
    expected.append(u"scan 1 end"_s);
    EXPECT_EQ(scanLines(*s.f.simulator()), expected);
    EXPECT_EQ(s.params.scanMode, kModes - 1);
    EXPECT_FALSE(s.search->searching());
    EXPECT_TRUE(s.search->manualStepsEnabled());
    EXPECT_EQ(s.search->beginTextKey(), u"Begin"_s);
}

TEST(ScanSearchInTheProgram, StopWhileTheControllerStillAnswersEndsTheSearchThere)
{
    // Every answer comes late, so that Stop surely meets the operation of a mode.
    SearchInTheFrame s(u"medium=net,delay=100"_s, 50);
    ASSERT_TRUE(s.ready());
    s.search->OnBegin();
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return s.search->highlightedMode() == 1 && s.f.frame().activity().isBusy(); },
        15000));
    s.search->OnStop();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(scanLines(*s.f.simulator()), (QStringList{u"scan 1 begin"_s, u"scan 1 mode 0"_s,
                                                        u"scan 1 mode 1"_s, u"scan 1 end"_s}));
    EXPECT_EQ(s.params.scanMode, 1);
}

} // namespace
