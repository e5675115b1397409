// Searches, device events, read-backs and address changes through CCommLibrary, against simulated
// controllers.

#include "comm/frames/controller_description.h"
#include "protocol/command_packets.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

std::vector<int> eventNumbers(const MessageRecorder& window)
{
    std::vector<int> numbers;
    for (const WindowMessage& message : window.withId(WM_DEVICE_EVENT))
        numbers.push_back(int(message.wParam));
    return numbers;
}

const QStringList TwoNetworkAndOneSerial = {
    u"medium=net,type=24,width=256,height=64,color=2,id=N1,name=Hall,mac=00-11-22-33-44-01"_s,
    u"medium=net,type=4,id=N2,name=Gate,mac=00-11-22-33-44-02,ip=192.168.1.60"_s,
    u"medium=serial,type=1,width=320,height=32,color=1,id=S1,name=Desk"_s,
};

TEST(CommLibrarySearch, FindsTwoNetworkControllersAndOneSerialWithTheirRecords)
{
    SimulatorProcess simulator(TwoNetworkAndOneSerial);
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder networkWindow;
    MessageRecorder portWindow;
    comm.startNetworkSide(&networkWindow);
    comm.BeginPortThread(&portWindow);
    comm.searchNetworkAgain(&networkWindow);

    ASSERT_TRUE(networkWindow.waitForCount(WM_DEVICE_EVENT, 2));
    std::map<std::string, CNetworkDevice> cards;
    for (const WindowMessage& message : networkWindow.withId(WM_DEVICE_EVENT)) {
        EXPECT_EQ(message.wParam, WPARAM(DeviceEventNetworkCardFound));
        const auto* card = std::any_cast<CNetworkDevice>(&message.payload);
        ASSERT_TRUE(card);
        cards[card->cardId] = *card;
    }
    ASSERT_EQ(cards.size(), 2u);
    const CNetworkDevice& hall = cards["N1"];
    EXPECT_EQ(hall.cardType, 24);
    EXPECT_EQ(hall.width, 256);
    EXPECT_EQ(hall.height, 64);
    EXPECT_EQ(hall.colorType, 2);
    EXPECT_EQ(hall.cardName, u"Hall"_s);
    EXPECT_EQ(hall.macAddress, "00-11-22-33-44-01");
    EXPECT_EQ(hall.ipAddress, "127.0.0.1");
    EXPECT_EQ(hall.status, "V1.0");
    EXPECT_EQ(hall.port, simulator.port(1));
    EXPECT_EQ(cards["N2"].ipAddress, "192.168.1.60");
    EXPECT_EQ(cards["N2"].cardType, 4);
    ASSERT_TRUE(networkWindow.waitForCount(WM_CARD_ADDRESS_REPLY, 2));
    for (const WindowMessage& message : networkWindow.withId(WM_CARD_ADDRESS_REPLY))
        EXPECT_EQ(std::any_cast<QByteArray>(message.payload).size(), 20);

    // The serial search: started, found, ended.
    ASSERT_TRUE(processEventsUntil([&] { return eventNumbers(portWindow).size() >= 3; }));
    EXPECT_EQ(eventNumbers(portWindow),
              (std::vector<int>{DeviceEventPortSearchStarted, DeviceEventPortCardFound,
                                DeviceEventPortSearchEnded}));
    // Both name the pty the controller is on.
    const WindowMessage started = portWindow.withId(WM_DEVICE_EVENT)[0];
    EXPECT_EQ(started.lParam, 1);
    EXPECT_EQ(std::any_cast<QString>(started.payload), simulator.place(3));
    const WindowMessage found = portWindow.withId(WM_DEVICE_EVENT)[1];
    const auto* desk = std::any_cast<CSerialDevice>(&found.payload);
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->comPort, 1);
    EXPECT_TRUE(desk->portName.startsWith(u"/dev/"_s)) << desk->portName.toStdString();
    EXPECT_EQ(desk->portName, simulator.place(3));
    EXPECT_EQ(desk->baudRate, 115200);
    EXPECT_EQ(desk->wifi, 0);
    EXPECT_EQ(desk->cardType, 1);
    EXPECT_EQ(desk->width, 320);
    EXPECT_EQ(desk->colorType, 1);
    EXPECT_EQ(desk->cardId, "S1");
    EXPECT_EQ(desk->cardName, u"Desk"_s);

    // Known cards are not reported again, until the library forgets them. Each controller answers
    // the search before a read-back asked after it.
    comm.searchNetworkAgain(&networkWindow);
    comm.SendPacket(
        packetFor(simulator, DialectEthernet, MakeCmdPacket04(DialectEthernet), &networkWindow));
    ASSERT_TRUE(networkWindow.waitForCount(WM_FOUND_NETWORK_CONTROLLER, 2));
    EXPECT_EQ(networkWindow.withId(WM_DEVICE_EVENT).size(), 2u);
    comm.ClearResources();
    comm.searchNetworkAgain(&networkWindow);
    EXPECT_TRUE(networkWindow.waitForCount(WM_DEVICE_EVENT, 4));
}

TEST(CommLibrarySearch, ProgramsSearchFrameAndWifiCheckReportToTheEventWindow)
{
    SimulatorProcess simulator({u"medium=net,id=N1"_s, u"medium=wifi,model=Tarnis-135,id=W1"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder events;
    MessageRecorder main;
    comm.SetMainWnd(&main);
    comm.startNetworkSide(&events);

    // The poll's own search frame, handed over like any packet, without a reply window.
    PacketType search;
    search.data = MakeCmdPacket11();
    search.kind = DialectEthernet;
    comm.SendPacket(search);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));
    EXPECT_EQ(std::any_cast<CNetworkDevice>(events.messages[0].payload).cardId, "N1");

    comm.searchWifi();
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 2));
    const WindowMessage wifi = events.withId(WM_DEVICE_EVENT)[1];
    EXPECT_EQ(wifi.wParam, WPARAM(DeviceEventPortCardFound));
    const CSerialDevice card = std::any_cast<CSerialDevice>(wifi.payload);
    EXPECT_EQ(card.wifi, 1);
    EXPECT_EQ(card.comPort, -1);
    EXPECT_EQ(card.cardId, "W1");
    EXPECT_EQ(card.cardType, 35);
    // The search answers produced no reply messages.
    EXPECT_TRUE(main.messages.empty());
}

TEST(CommLibrarySearch, ControllersOutOfServiceReportTheirState)
{
    SimulatorProcess simulator({u"medium=net,id=B1,state=boot,status=V0.9"_s,
                                u"medium=net,id=E1,state=error,status=Link down"_s,
                                u"medium=serial,id=B2,state=boot"_s,
                                u"medium=wifi,id=B3,state=boot"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder events;
    comm.startNetworkSide(&events);
    comm.searchNetworkAgain(&events);
    comm.searchWifi();
    MessageRecorder portEvents;
    comm.BeginPortThread(&portEvents);

    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 3));
    ASSERT_TRUE(portEvents.waitForCount(WM_DEVICE_EVENT, 3));
    std::map<std::string, std::pair<int, std::string>> network; // card id -> (event, status)
    for (const WindowMessage& message : events.withId(WM_DEVICE_EVENT)) {
        if (const auto* card = std::any_cast<CNetworkDevice>(&message.payload))
            network[card->cardId] = {int(message.wParam), card->status};
        else if (const auto* card = std::any_cast<CSerialDevice>(&message.payload))
            network[card->cardId] = {int(message.wParam), ""};
    }
    EXPECT_EQ(network["B1"], std::pair(int(DeviceEventNetworkCardInBoot), std::string("V0.9")));
    EXPECT_EQ(network["E1"], std::pair(int(DeviceEventNetworkError), std::string("Link down")));
    EXPECT_EQ(network["B3"].first, DeviceEventWifiCardInBoot);
    EXPECT_EQ(portEvents.withId(WM_DEVICE_EVENT)[1].wParam, WPARAM(DeviceEventPortCardInBoot));
}

TEST(CommLibrarySearch, ReadBacksReachTheWindowOfTheirKind)
{
    SimulatorProcess simulator({u"medium=net,type=24,width=256,height=64,color=2"_s,
                                u"medium=net,type=4,ip=192.168.1.60,mac=00-11-22-33-44-02"_s,
                                u"medium=serial,firmware=V3.2"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    // Found cards are named by the address they report; the others by where they answered from.
    comm.searchNetworkAgain(&window);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_EVENT, 2));

    // The program's read-back: the parameter block as WM_DEVICE_DATA.
    comm.SendPacket(
        packetFor(simulator, DialectScreenAddress, MakeCmdPacket04(DialectScreenAddress), &window),
        false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_DATA, 1));
    const WindowMessage data = window.withId(WM_DEVICE_DATA)[0];
    const QByteArray block = std::any_cast<QByteArray>(data.payload);
    EXPECT_EQ(data.wParam, 225u);
    EXPECT_EQ(data.lParam, 0x04);
    EXPECT_TRUE(block.startsWith("HS"));
    EXPECT_EQ(block[2], char(24));
    EXPECT_EQ(block.mid(18, 5), QByteArray::fromHex("0100004002"));

    // The firmware version of a serial controller.
    comm.SendPacket(packetFor(simulator, DialectSerial, MakeCmdPacket05A0(DialectSerial), &window),
                    false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_DATA, 2));
    EXPECT_EQ(window.withId(WM_DEVICE_DATA)[1].lParam, 0xA0);
    EXPECT_EQ(std::any_cast<QByteArray>(window.withId(WM_DEVICE_DATA)[1].payload), "V3.2");

    // The search dialog's read-backs: every network controller answers, and the serial one.
    comm.SendPacket(
        packetFor(simulator, DialectEthernet, MakeCmdPacket04(DialectEthernet), &window));
    comm.SendPacket(packetFor(simulator, DialectSerial, MakeCmdPacket04(DialectSerial), &window));
    ASSERT_TRUE(window.waitForCount(WM_FOUND_NETWORK_CONTROLLER, 2));
    ASSERT_TRUE(window.waitForCount(WM_FOUND_PORT_CONTROLLER, 1));
    std::set<QByteArray> addresses;
    for (const WindowMessage& message : window.withId(WM_FOUND_NETWORK_CONTROLLER)) {
        const NetworkReadBack answer = std::any_cast<NetworkReadBack>(message.payload);
        EXPECT_TRUE(answer.reply.startsWith("HS"));
        addresses.insert(answer.address);
    }
    EXPECT_EQ(addresses, (std::set<QByteArray>{"127.0.0.1", "192.168.1.60"}));
    EXPECT_EQ(window.withId(WM_FOUND_PORT_CONTROLLER)[0].lParam, 1);

    // Both controllers answer the read-back's resends as well (the second one was asked nothing
    // else), and then a request sent to each after that.
    ASSERT_TRUE(simulator.waitForLine(u"repeat 2 "_s));
    const QString resend = simulator.lines().filter(u"repeat 2 "_s)[0].section(u' ', 2, 2);
    ASSERT_TRUE(simulator.waitForLine(u"repeat 1 "_s + resend));
    for (int controller : {1, 2}) {
        comm.SendPacket(packetFor(simulator, DialectScreenAddress,
                                  MakeCmdPacket12A3(DialectScreenAddress), &window, controller),
                        false);
    }
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY2, 2));
    EXPECT_EQ(window.withId(WM_FOUND_NETWORK_CONTROLLER).size(), 2u) << "one answer per card";
}

TEST(CommLibrarySearch, MultiScreenRequestsAreToldApartByTheirMarkNotTheirTag)
{
    SimulatorProcess simulator({u"medium=net"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    struct Case
    {
        bool multiScreen;
        int tag;
        MessageId message;
        LPARAM lParam;
    };
    const Case cases[] = {
        {true, 0, WM_MULTI_SEND_REPLY, 0},
        {true, 3, WM_MULTI_SEND_REPLY, 3 << 8},
        {false, 0, WM_DEVICE_REPLY2, 0},
    };
    for (const Case& c : cases) {
        window.messages.clear();
        PacketType packet = packetFor(simulator, DialectScreenAddress,
                                      MakeCmdPacket12A3(DialectScreenAddress), &window);
        packet.multiScreen = c.multiScreen;
        packet.tag = c.tag;
        comm.SendPacket(packet, false);
        ASSERT_TRUE(processEventsUntil([&] { return !window.messages.empty(); }));
        EXPECT_EQ(window.messages[0].id, c.message) << c.tag;
        EXPECT_EQ(window.messages[0].wParam, 0x12u);
        EXPECT_EQ(window.messages[0].lParam, c.lParam);
    }
}

TEST(CommLibrarySearch, AddressChangeIsAppliedByTheNamedCardAndFollowedByTheLibrary)
{
    SimulatorProcess simulator({u"medium=net,type=24,mac=00-11-22-33-44-01"_s,
                                u"medium=net,type=4,mac=00-11-22-33-44-02,ip=192.168.1.60"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    comm.searchNetworkAgain(&window);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_EVENT, 2));

    NetworkSetting setting;
    setting.ipAddress = u"10.1.2.3"_s;
    setting.mask = u"255.255.0.0"_s;
    setting.gateway = u"10.1.0.1"_s;
    setting.hardwareAddress = u"60-00-AA-BB-CC-DD"_s;
    setting.secondHardwareAddress = u"00-11-22-33-44-02"_s; // names the card
    setting.flag = true;                                    // the hardware address too
    setting.value = 1;
    comm.SendPacket(
        packetFor(simulator, DialectEthernet, MakeCmdPacket0E(DialectEthernet, setting), &window),
        false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY2, 1));
    EXPECT_EQ(window.withId(WM_DEVICE_REPLY2)[0].wParam, 0x0Eu);
    EXPECT_EQ(window.withId(WM_DEVICE_REPLY2)[0].lParam, 0);
    EXPECT_TRUE(simulator.waitForLine(
        u"address 2 ip=10.1.2.3 mask=255.255.0.0 gateway=10.1.0.1 mac=60-00-AA-BB-CC-DD"_s));
    EXPECT_EQ(simulator.countLines(u"address 1"_s), 0);

    // The program tells the library; the card is then reached at its new address.
    comm.ChangeTcpSocket("192.168.1.60", "10.1.2.3", "60-00-AA-BB-CC-DD", "255.255.0.0",
                         "10.1.0.1");
    PacketType readBack =
        packetFor(simulator, DialectScreenAddress, MakeCmdPacket04(DialectScreenAddress), &window);
    readBack.address = "10.1.2.3";
    comm.SendPacket(readBack, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_DATA, 1));
    EXPECT_EQ(std::any_cast<QByteArray>(window.withId(WM_DEVICE_DATA)[0].payload)[2], char(4));

    // A new search reports the card with what it now says about itself.
    comm.ClearResources();
    comm.searchNetworkAgain(&window);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_EVENT, 4));
    bool seen = false;
    for (const WindowMessage& message : window.withId(WM_DEVICE_EVENT)) {
        const CNetworkDevice card = std::any_cast<CNetworkDevice>(message.payload);
        seen = seen || (card.ipAddress == "10.1.2.3" && card.macAddress == "60-00-AA-BB-CC-DD");
    }
    EXPECT_TRUE(seen);
}

TEST(CommLibrarySearch, VanishedSerialControllerIsReportedToTheMainWindow)
{
    SimulatorProcess simulator({u"medium=serial"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder main;
    MessageRecorder events;
    comm.SetMainWnd(&main);
    comm.BeginPortThread(&events);
    ASSERT_TRUE(processEventsUntil([&] { return eventNumbers(events).size() >= 3; }));
    EXPECT_TRUE(main.messages.empty());

    ASSERT_TRUE(simulator.command(u"vanish 1"_s));
    ASSERT_TRUE(main.waitForCount(WM_PORT_DEVICE_LOST, 1));
    EXPECT_EQ(main.withId(WM_PORT_DEVICE_LOST)[0].wParam, 1u);
    EXPECT_EQ(main.withId(WM_PORT_DEVICE_LOST)[0].lParam, 0);
    EXPECT_EQ(std::any_cast<QString>(main.withId(WM_PORT_DEVICE_LOST)[0].payload),
              simulator.place(1));
}

TEST(CommLibrarySearch, SerialSearchTellsPortsThatAreTakenOrMissing)
{
    SimulatorProcess simulator({u"medium=serial"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary first(simulator.commConfig());
    MessageRecorder firstEvents;
    first.BeginPortThread(&firstEvents);
    ASSERT_TRUE(processEventsUntil([&] { return eventNumbers(firstEvents).size() >= 3; }));

    // A second program finds the controller's port held by the first, and a port that is gone.
    CommConfig config = simulator.commConfig();
    config.serialPorts.append(simulator.outputFolder() + u"/no-such-port"_s);
    CCommLibrary second(config);
    MessageRecorder events;
    second.BeginPortThread(&events);
    ASSERT_TRUE(processEventsUntil([&] { return eventNumbers(events).size() >= 5; }));
    EXPECT_EQ(eventNumbers(events),
              (std::vector<int>{DeviceEventPortSearchStarted, DeviceEventPortOccupied,
                                DeviceEventPortSearchStarted, DeviceEventPortError,
                                DeviceEventPortSearchEnded}));
    EXPECT_EQ(events.withId(WM_DEVICE_EVENT)[1].lParam, 1);
    EXPECT_EQ(events.withId(WM_DEVICE_EVENT)[3].lParam, 2);
    EXPECT_EQ(std::any_cast<QString>(events.withId(WM_DEVICE_EVENT)[1].payload),
              simulator.place(1));
    EXPECT_EQ(std::any_cast<QString>(events.withId(WM_DEVICE_EVENT)[3].payload),
              config.serialPorts.last());
}

TEST(CommLibrarySearch, SettingsComeFromTheConfigFolderAndAdaptersFromTheSystem)
{
    SimulatorProcess simulator({u"medium=net,id=N1"_s});
    ASSERT_TRUE(simulator.ready());
    ASSERT_TRUE(saveCommConfig(commConfigPath(), simulator.commConfig()));
    CCommLibrary comm; // reads the user's Comm.ini
    MessageRecorder events;
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));
    EXPECT_EQ(std::any_cast<CNetworkDevice>(events.messages[0].payload).cardId, "N1");

    // Loopback-only, the loopback adapter is listed too.
    const int count = comm.GetNetworkCount();
    bool loopback = false;
    for (int i = 0; i < count; ++i) {
        const NETWORK_CARD card = comm.GetNetworkCard(i);
        loopback = loopback || (card.ipAddress == "127.0.0.1" && card.subnetMask == "255.0.0.0");
    }
    EXPECT_TRUE(loopback);
    EXPECT_TRUE(comm.GetNetworkCard(count).ipAddress.empty());
    EXPECT_TRUE(comm.GetNetworkCard(-1).adapterName.empty());
    QFile::remove(commConfigPath());
}

} // namespace
