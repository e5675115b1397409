// The Smart settings on the wire: the simulated controller takes live commands, puts a parameter
// block together from its pieces, answers the query with it and takes a new name, over the
// network and a serial line; and the program's Smart sends reach it through the wizard's host.

#include "comm/device_records.h"
#include "model/settings/system_settings.h"
#include "params/smart/smart_commands.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// The result code of a frame whose payload has the wrong length, in both reply families.
constexpr int kLengthResult = 3;

struct Medium
{
    const char* name;
    const char* controller;
    int dialect;
    int queryCode;
};

const Medium kMedia[] = {
    {"network", "medium=net,model=Tarnis-114", DialectScreenAddress, 0x19},
    {"serial", "medium=serial,model=Tarnis-124", DialectSerial, 0x11},
};

// A block of `size` bytes that differs from piece to piece.
QByteArray blockOf(int size)
{
    CSmartSettings record;
    record.moduleWidth = 40;
    QByteArray block = SmartBlockHeader(record, 1031);
    for (int i = block.size(); i < size; ++i)
        block.append(char(i * 7 + i / 1000));
    return block;
}

// A simulated controller of `medium` that holds Smart settings.
struct SmartController : SimulatedController
{
    explicit SmartController(const Medium& medium)
        : SimulatedController(medium.dialect, QString::fromLatin1(medium.controller))
    {}
    std::optional<WindowMessage> query() { return readData(MakeCmdPacket1911(dialect)); }
};

QByteArray dataOf(const WindowMessage& message)
{
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    return bytes ? *bytes : QByteArray();
}

TEST(SmartSimulator, QueryAnswersWithTheLastBlockPutTogetherFromItsPieces)
{
    for (const Medium& medium : kMedia) {
        SmartController c(medium);
        ASSERT_TRUE(c.simulator.ready()) << medium.name;

        // A card that was sent nothing holds fresh settings, key 0.
        std::optional<WindowMessage> answer = c.query();
        ASSERT_TRUE(answer) << medium.name << c.window.describe();
        EXPECT_EQ(answer->lParam, medium.queryCode) << medium.name;
        EXPECT_EQ(dataOf(*answer), SmartBlockHeader(CSmartSettings(), 0)) << medium.name;

        const QByteArray block = blockOf(1500);
        const int accepted = acceptedResult(c.dialect);
        EXPECT_EQ(c.send(MakeCmdPacket1709(c.dialect, 2)), accepted) << medium.name;
        EXPECT_EQ(c.send(MakeCmdPacket1810(c.dialect, block.left(1000))), accepted);
        EXPECT_EQ(c.send(MakeCmdPacket1810(c.dialect, block.mid(1000))), accepted);
        EXPECT_EQ(c.simulator.savedFile(1, u"smart"_s), block) << medium.name;
        answer = c.query();
        ASSERT_TRUE(answer) << medium.name;
        EXPECT_EQ(answer->wParam, WPARAM(block.size()));
        EXPECT_EQ(dataOf(*answer), block) << medium.name;

        // A piece nobody announced starts no block.
        EXPECT_NE(c.send(MakeCmdPacket1810(c.dialect, "stray")), accepted) << medium.name;
        EXPECT_EQ(dataOf(*c.query()), block) << medium.name;
    }
}

TEST(SmartSimulator, CommandFrameNeedsItsCountByte)
{
    const QByteArray two = MakeSmartCommand(0x1F, 1) + MakeSmartCommand(0x04, 16);
    for (const Medium& medium : kMedia) {
        SmartController c(medium);
        ASSERT_TRUE(c.simulator.ready()) << medium.name;
        for (const char count : {char(3), char(1), char(0)})
            EXPECT_EQ(c.send(MakeCmdPacket1506(c.dialect, count + two)), kLengthResult)
                << medium.name << int(count);
        EXPECT_EQ(c.send(MakeCmdPacket1506(c.dialect, char(2) + two.left(13))), kLengthResult);
        EXPECT_EQ(c.send(MakeCmdPacket1506(c.dialect, char(2) + two)), acceptedResult(c.dialect));
        EXPECT_TRUE(
            c.simulator.waitForLine(u"smart 1 command 2 "_s + QString::fromLatin1(two.toHex())))
            << medium.name;
    }
}

TEST(SmartSimulator, NewNameIsInTheSearchAnswer)
{
    SmartController c(kMedia[0]);
    ASSERT_TRUE(c.simulator.ready());
    EXPECT_EQ(c.send(MakeCmdPacket1607(c.dialect, QByteArray::fromHex("4800e900"))),
              acceptedResult(c.dialect));
    c.comm.startNetworkSide(&c.window);
    c.comm.searchNetworkAgain(&c.window);
    ASSERT_TRUE(c.window.waitForCount(WM_DEVICE_EVENT, 1)) << c.window.describe();
    const std::vector<WindowMessage> found = c.window.withId(WM_DEVICE_EVENT);
    const auto* card = std::any_cast<CNetworkDevice>(&found[0].payload);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cardName, u"Hé"_s);
}

// The program's own way: the wizard's host over a real main frame, the controllers found by its
// network search.
TEST(SmartSendsInTheProgram, BlockGoesOutInPiecesAndComesBackThroughTheQuery)
{
    ServiceFrame f({u"medium=net,model=Tarnis-137,id=SMART-1,name=Hall"_s,
                    u"medium=net,model=Tarnis-114,id=PLAIN"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(
        processEventsUntil([&] { return f.app().devices().networkDevices().size() == 2; }, 15000));
    FrameParamsHost host(f.frame());
    // Only a model with a Smart memory is offered.
    const std::vector<SmartDeviceEntry> devices = host.smartDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].identifier, u"SMART-1"_s);
    EXPECT_EQ(devices[0].name, u"Hall"_s);
    EXPECT_EQ(devices[0].medium, 1);
    MessageRecorder page;
    CSmartSettings record;
    record.deviceId = u"smart-1"_s;
    record.deviceMedium = 1;

    const QByteArray block = blockOf(1500);
    int pending = -1;
    ASSERT_TRUE(host.SendSmartParameterBlock(&page, record, block, &pending).sent);
    EXPECT_EQ(pending, 2);
    ASSERT_TRUE(page.waitForCount(WM_DEVICE_REPLY2, 3)) << page.describe();
    std::vector<WPARAM> codes;
    for (const WindowMessage& reply : page.withId(WM_DEVICE_REPLY2))
        codes.push_back(reply.wParam);
    EXPECT_EQ(codes, (std::vector<WPARAM>{0x17, 0x18, 0x18}));
    ASSERT_TRUE(host.SendSmartQuery(&page, record).sent);
    ASSERT_TRUE(page.waitForCount(WM_DEVICE_DATA, 1)) << page.describe();
    const WindowMessage answer = page.withId(WM_DEVICE_DATA)[0];
    EXPECT_EQ(answer.lParam, 0x19);
    CSmartSettings applied;
    ASSERT_TRUE(ApplyParameterBlock(applied, dataOf(answer)));
    EXPECT_EQ(applied.moduleWidth, 40);

    ASSERT_TRUE(host.SendSmartParameter(&page, record, MakeSmartCommand(0x0F, 3)).sent);
    EXPECT_TRUE(f.simulator()->waitForLine(u"smart 1 command 1 a50f03000000a5"_s));
    ASSERT_TRUE(host.SendSmartExit(&page, record).sent);
    EXPECT_TRUE(f.simulator()->waitForLine(u"smart 1 exit"_s));
    EXPECT_FALSE(f.frame().activity().isBusy()) << "no Smart send is a device operation";

    // No controller chosen: nothing goes out, nothing is said.
    record.deviceId = u"ID"_s;
    EXPECT_FALSE(host.SendSmartQuery(&page, record).sent);
    record.deviceId = u"SMART-1"_s;
    record.deviceMedium = -1;
    pending = -1;
    EXPECT_FALSE(host.SendSmartParameterBlock(&page, record, block, &pending).sent);
    EXPECT_EQ(pending, 0);
    EXPECT_TRUE(f.prompts.told.empty());
}

// The Smart settings page holds the frame's polling while it exists.
TEST(SmartSendsInTheProgram, PollingStopsAndComesBack)
{
    ServiceFrame f;
    FrameParamsHost host(f.frame());
    const auto autoUpdate = theSystemSettings().autoUpdateTime;
    for (const int timeSync : {1, 0}) {
        theSystemSettings().autoUpdateTime = timeSync;
        host.suspendPolling();
        EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
        EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kTimeSyncTimer));
        host.resumePolling();
        EXPECT_TRUE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
        EXPECT_EQ(f.frame().hasTimer(ControllerActivity::kTimeSyncTimer), timeSync == 1);
    }
    theSystemSettings().autoUpdateTime = autoUpdate;
}

} // namespace
