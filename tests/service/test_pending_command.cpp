// A control command that meets the running device operation waits as the one pending command and
// goes out once the operation ended, inside a real main frame: against a recorder of what the
// frame hands to the library, and against the simulator.

#include "model/project/controller_models.h"
#include "protocol/command_packets.h"
#include "service/sends/controller_sends.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class PendingCommandTest : public ::testing::Test
{
protected:
    PendingCommandTest()
    {
        f.app().SetPacketSender([this](const PacketType& packet, std::optional<bool>) {
            // The periodic search is none of these sends.
            if (packet.data != MakeCmdPacket11())
                sent.push_back(packet);
        });
        f.addScreen(kMediumEthernet);
    }

    // Runs the events queued now, the pending command's turn among them.
    static void runQueuedEvents()
    {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        ASSERT_TRUE(testsupport::processEventsUntil([&ran] { return ran; }));
    }
    QByteArray command(std::uint8_t code) const { return MakeCmdPacket13A4(DialectEthernet, code); }

    testsupport::ServiceFrame f;
    std::vector<PacketType> sent;
};

TEST_F(PendingCommandTest, ACommandMeetingAnOperationGoesOutOnceItEndedAndANewerOneReplacesIt)
{
    QObject page;
    ASSERT_TRUE(SendParameterCommandInTurn(f.host(), &page, ControlScanMode(3)).sent);
    for (const std::uint8_t code : {ControlScanMode(4), ControlScanSearchEnd}) {
        const SendResult waits = SendParameterCommandInTurn(f.host(), &page, code);
        EXPECT_FALSE(waits.sent);
        EXPECT_TRUE(waits.reasonKey.isEmpty());
    }
    // The commands that are dropped while busy stay so.
    EXPECT_FALSE(SendParameterCommand(f.host(), &page, ControlScreenOn).sent);
    ASSERT_EQ(sent.size(), 1u);

    f.frame().activity().EndDeviceOperation();
    runQueuedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].data, command(ControlScanSearchEnd));
    EXPECT_EQ(sent[1].replyWindow, &page);
    EXPECT_TRUE(f.frame().activity().isBusy());
    EXPECT_EQ(f.frame().activity().operation().owner(), &page);

    f.frame().activity().EndDeviceOperation();
    runQueuedEvents();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(f.frame().activity().isBusy());
}

TEST_F(PendingCommandTest, AnOperationBegunAtTheEndOfTheOneBeforeKeepsItsTurn)
{
    ASSERT_TRUE(SendParameterCommandInTurn(f.host(), &f.frame(), ControlScanMode(0)).sent);
    SendParameterCommandInTurn(f.host(), &f.frame(), ControlScanSearchEnd);
    // A transfer's next frame begins the next operation as the reply ended the one before.
    f.frame().activity().EndDeviceOperation();
    f.frame().activity().BeginDeviceOperation(DialectEthernet, &f.frame(), false, 0);
    runQueuedEvents();
    EXPECT_EQ(sent.size(), 1u);

    f.frame().activity().EndDeviceOperation();
    runQueuedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].data, command(ControlScanSearchEnd));
}

TEST_F(PendingCommandTest, TheAnswerOfAClosedWindowsCommandGoesToTheMainFrame)
{
    auto page = std::make_unique<QObject>();
    ASSERT_TRUE(SendParameterCommandInTurn(f.host(), page.get(), ControlScanMode(0)).sent);
    SendParameterCommandInTurn(f.host(), page.get(), ControlScanSearchEnd);
    page.reset();
    f.frame().activity().EndDeviceOperation();
    runQueuedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].replyWindow, nullptr);
    EXPECT_EQ(f.frame().activity().operation().owner(), f.frame().messageHandle());
}

TEST(PendingCommandToTheSimulator, TheEndOfASearchSentAtOnceAfterAModeReachesTheController)
{
    testsupport::ServiceFrame f({u"medium=net"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumEthernet);
    // The main frame takes the answers and ends each operation itself.
    ASSERT_TRUE(SendParameterCommandInTurn(f.host(), nullptr, ControlScanMode(7)).sent);
    EXPECT_FALSE(SendParameterCommandInTurn(f.host(), nullptr, ControlScanSearchEnd).sent);
    ASSERT_TRUE(f.simulator()->waitForLine(u"scan 1 end"_s, 15000));
    const QStringList lines = f.simulator()->lines();
    EXPECT_LT(lines.indexOf(u"scan 1 mode 7"_s), lines.indexOf(u"scan 1 end"_s));
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 15000));
}

} // namespace
