// Other hosts on the network talk to the library as well: forged replies, sprayed numbers,
// answers no search asked for, claims to another card's address, texts meant to break the log,
// floods. What they send never changes what a controller answered, and the library counts what it
// turned away. The forgers are plain sockets at another loopback address or port; where a test
// needs a forger that sees the traffic (or spoofs the controller's address), a relay stands where
// the library thinks the controller is.

#include "protocol/command_packets.h"
#include "protocol/transfer_series.h"
#include "tests/comm/hostile_support.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SentImageHeaderBytes = 200;
constexpr int SprayedNumbers = 64;

// An image of 20 blocks: long enough for a refusal in the middle.
QByteArray smallImage()
{
    return patternBytes(SentImageHeaderBytes + 20 * TransferBlockSize);
}

Endpoint simulatorEndpoint(SimulatorProcess& simulator, int controller = 1)
{
    return *parseEndpoint(simulator.place(controller), 0);
}

std::vector<WindowMessage> deviceEvents(const MessageRecorder& window)
{
    return window.withId(WM_DEVICE_EVENT);
}

// Waits until the library has turned away `count` more search answers than `before`.
bool waitForDroppedAnswers(const CCommLibrary& comm, std::uint64_t before, std::uint64_t count)
{
    return processEventsUntil(
        [&] { return comm.diagnostics().droppedSearchAnswers >= before + count; }, 20000);
}

struct ForgedOutcome
{
    const char* what;
    const char* controller;   // the simulator's settings
    int forgedResult;         // what the forgers answer every frame with
    bool finished;            // the transfer's true outcome
    std::pair<int, int> last; // the controller's last reply
};

TEST(HostileHosts, RepliesFromOtherAddressesAndPortsDoNotChangeATransfer)
{
    const ForgedOutcome cases[] = {
        {"forged accepts of a refused block", "medium=net,error=0x0A:6:3", 0, false, {10, 6}},
        {"forged errors of accepted blocks", "medium=net", 6, true, {15, 0}},
    };
    for (const ForgedOutcome& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorProcess simulator({QString::fromLatin1(c.controller)});
        ASSERT_TRUE(simulator.ready());
        Relay relay(simulatorEndpoint(simulator));
        // Both know every request's number and frame, as hosts that see the traffic do.
        LoopbackHost otherAddress(u"127.0.0.2"_s);
        LoopbackHost otherPort(u"127.0.0.1"_s);
        ASSERT_TRUE(otherAddress.bound() && otherPort.bound());
        int forged = 0;
        relay.beforeForward = [&](const LinkFrame& request) {
            for (LoopbackHost* forger : {&otherAddress, &otherPort}) {
                forger->send(replyTo(request, c.forgedResult, request.sequence), relay.library());
                ++forged;
            }
        };
        CCommLibrary comm(simulator.commConfig());
        PacketType packet = packetFor(simulator, DialectScreenAddress, {}, nullptr);
        packet.address = relay.place().toLatin1();
        const QByteArray image = smallImage();

        const TransferRun run = runTransfer(
            comm, packet,
            MakeDataTransferPackets(DialectScreenAddress, image, SentImageHeaderBytes).frames,
            false, 20000);
        EXPECT_EQ(run.finished, c.finished);
        ASSERT_FALSE(run.replies.empty());
        EXPECT_EQ(run.replies.back(), c.last);
        EXPECT_TRUE(processEventsUntil([&] {
            return comm.diagnostics().droppedReplies >= std::uint64_t(forged);
        })) << comm.diagnostics().droppedReplies
            << " of " << forged;
        if (c.finished) {
            EXPECT_EQ(simulator.savedFile(1, u"image"_s), image);
        }
    }
}

struct LateRefusal
{
    const char* what;
    int dialect;
    QString controller;         // controller 1, the screen's
    QString second;             // controller 2, a target too; empty: a host that never answers
    int refusal;                // controller 1's refusal, which the program must get; -1: none
    bool libraryTiming = false; // the library's own resend timing instead of the tests' quick one
};

TEST(HostileHosts, AHostThatAcceptsAtOnceCannotReportASuccessTheControllerRefusesLater)
{
    // A second host among the targets (a fake controller on the network) accepts every frame at
    // once and moves the transfer on; the screen's controller refuses a frame a moment later. The
    // program must hear of that refusal, not of a success, and the log must say why. The image is
    // 20 blocks: Ethernet 8, 9, 10 x 20, 15; Wi-Fi 0x0F, 0x0A, 0x0B x 20, the last answered 171.
    const QString net = u"medium=net"_s;
    const QString wifi = u"medium=wifi,model=Tarnis-135"_s;
    const LateRefusal cases[] = {
        {"the first frame refused 300 ms late", DialectEthernet, net + u",delay=300,error=8:4"_s,
         net, 4},
        {"the closing frame refused 300 ms late", DialectEthernet, net + u",delay=300,error=15:4"_s,
         net, 4},
        {"the closing frame refused 2.5 s late, past a resend interval", DialectEthernet,
         net + u",delay=2500,error=15:4"_s, net, 4, true},
        {"the Wi-Fi start frame 0x0F refused 300 ms late", DialectWifi,
         wifi + u",delay=300,error=0x0F:5"_s, wifi, 5},
        {"the last Wi-Fi block refused 300 ms late", DialectWifi,
         wifi + u",delay=300,error=0x0B:6:20"_s, wifi, 6},
        {"both accept", DialectEthernet, net, net, -1},
        {"the second host never answers", DialectEthernet, net, {}, -1},
    };
    for (const LateRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        LogCatcher log;
        QStringList controllers{c.controller};
        if (!c.second.isEmpty())
            controllers.append(c.second);
        SimulatorProcess simulator(controllers);
        ASSERT_TRUE(simulator.ready());
        LoopbackHost silent;
        CommConfig config = simulator.commConfig();
        if (c.second.isEmpty())
            config.searchTargets.append(silent.place());
        if (c.libraryTiming) {
            config.resends = CommConfig().resends;
            config.resendInterval_ms = CommConfig().resendInterval_ms;
        }
        CCommLibrary comm(config);
        MessageRecorder mainWindow;
        comm.SetMainWnd(&mainWindow);
        const QByteArray image = smallImage();

        const TransferRun run = runTransfer(
            comm, packetFor(simulator, c.dialect, {}, nullptr),
            MakeDataTransferPackets(c.dialect, image, SentImageHeaderBytes).frames, false, 20000);
        ASSERT_FALSE(run.replies.empty());
        const QStringList conflicts = log.lines().filter(u"reply conflict"_s);
        if (c.refusal < 0) {
            EXPECT_TRUE(run.finished);
            EXPECT_TRUE(conflicts.isEmpty()) << conflicts.join(u'|').toStdString();
            EXPECT_EQ(simulator.savedFile(1, u"image"_s), image);
            continue;
        }
        EXPECT_FALSE(run.finished);
        EXPECT_EQ(run.replies.back().second, c.refusal);
        EXPECT_EQ(conflicts.size(), 1) << log.lines().join(u'|').toStdString();
        if (conflicts.isEmpty())
            continue;
        EXPECT_TRUE(conflicts[0].contains(simulator.place(1)) &&
                    conflicts[0].contains(simulator.place(2)))
            << conflicts[0].toStdString();
        // The program's main window hears of the same conflict, for its log pane.
        EXPECT_TRUE(mainWindow.waitForCount(WM_COMM_REPLY_CONFLICT, 1));
        for (const WindowMessage& message : mainWindow.withId(WM_COMM_REPLY_CONFLICT)) {
            const auto notice = std::any_cast<ReplyConflictNotice>(message.payload);
            EXPECT_EQ(QSet<QString>({notice.firstController, notice.secondController}),
                      QSet<QString>({simulator.place(1), simulator.place(2)}));
            EXPECT_NE(notice.firstResult, notice.secondResult);
            EXPECT_TRUE(
                conflicts[0].contains(u"0x%1"_s.arg(notice.command, 2, 16, QLatin1Char('0'))))
                << conflicts[0].toStdString() << " command " << notice.command;
        }
    }
}

struct WrongEcho
{
    const char* what;
    int dialect;
    std::function<void(FrameFields&)> change;
};

TEST(HostileHosts, RepliesThatRepeatAnotherFrameAreDropped)
{
    // Sent from the controller's own place with the request's number, as a host that spoofs the
    // controller's address does: only the code, block number and transfer identifier they repeat
    // tell them from the controller's replies.
    const WrongEcho cases[] = {
        {"image complete instead of a block's reply", DialectScreenAddress,
         [](FrameFields& reply) { reply.code = 15; }},
        {"another block number", DialectScreenAddress, [](FrameFields& reply) { ++reply.w2; }},
        {"another command code", DialectWifi,
         [](FrameFields& reply) { reply.code = reply.code == 0x0A ? 0x0B : 0x0A; }},
        {"another block number", DialectWifi, [](FrameFields& reply) { ++reply.w2; }},
        {"another transfer", DialectWifi, [](FrameFields& reply) { ++reply.w0; }},
    };
    for (const WrongEcho& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", dialect " + std::to_string(c.dialect));
        const bool wifi = c.dialect == DialectWifi;
        // The controller refuses the third block; a forged reply taken for it would go on.
        SimulatorProcess simulator({wifi ? u"medium=wifi,model=Tarnis-135,error=0x0B:6:3"_s
                                         : u"medium=net,error=0x0A:6:3"_s});
        ASSERT_TRUE(simulator.ready());
        Relay relay(simulatorEndpoint(simulator));
        const int pass = wifi ? 1 : 0;
        int forged = 0;
        relay.beforeForward = [&](const LinkFrame& request) {
            relay.toLibrary(replyTo(request, pass, request.sequence, c.change));
            ++forged;
        };
        CommConfig config = simulator.commConfig();
        config.wifiTargets = {relay.place()};
        CCommLibrary comm(config);
        PacketType packet = packetFor(simulator, c.dialect, {}, nullptr);
        packet.address = wifi ? QByteArray() : relay.place().toLatin1();

        const TransferRun run = runTransfer(
            comm, packet,
            MakeDataTransferPackets(c.dialect, smallImage(), SentImageHeaderBytes).frames, false,
            20000);
        EXPECT_FALSE(run.finished);
        ASSERT_FALSE(run.replies.empty());
        EXPECT_EQ(run.replies.back(), wifi ? std::pair(0x0B, 6) : std::pair(10, 6));
        EXPECT_EQ(run.replies.size(), 5u) << "start, header and three blocks, each answered once";
        EXPECT_TRUE(processEventsUntil(
            [&] { return comm.diagnostics().droppedReplies >= std::uint64_t(forged); }));
    }
}

TEST(HostileHosts, ABlindSprayOfTheNextNumbersDoesNotStopATransfer)
{
    SimulatorProcess simulator({u"medium=net"_s});
    ASSERT_TRUE(simulator.ready());
    Relay relay(simulatorEndpoint(simulator));
    CommConfig config = simulator.commConfig();
    config.searchTargets = {relay.place()};
    CCommLibrary comm(config);
    MessageRecorder events;
    // The search tells every host that sees it the library's port and a number.
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));
    ASSERT_EQ(relay.searchNumbers().size(), 1u);

    // Before each request goes on, errors for the 64 numbers after the search's and after the
    // request before: each repeats the waiting frame, from the controller's place. Only a number
    // nobody can tell in advance keeps them from being taken.
    int sprayed = 0;
    std::uint32_t previous = relay.searchNumbers().front();
    relay.beforeForward = [&](const LinkFrame& request) {
        for (const std::uint32_t after : {relay.searchNumbers().front(), previous}) {
            for (std::uint32_t step = 1; step <= SprayedNumbers; ++step) {
                relay.toLibrary(replyTo(request, 6, after + step));
                ++sprayed;
            }
        }
        previous = request.sequence;
    };
    PacketType packet = packetFor(simulator, DialectScreenAddress, {}, nullptr);
    packet.address = relay.place().toLatin1();
    const QByteArray image = smallImage();
    const TransferRun run = runTransfer(
        comm, packet,
        MakeDataTransferPackets(DialectScreenAddress, image, SentImageHeaderBytes).frames, false,
        30000);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(simulator.savedFile(1, u"image"_s), image);
    EXPECT_TRUE(processEventsUntil(
        [&] { return comm.diagnostics().droppedReplies >= std::uint64_t(sprayed); }));
    // No request's number lies within reach of the one before it (a resend repeats its own).
    const std::vector<std::uint32_t>& numbers = relay.requestNumbers();
    std::uint32_t before = relay.searchNumbers().front();
    for (const std::uint32_t number : numbers) {
        if (number != before) {
            EXPECT_GT(std::uint32_t(number - before), std::uint32_t(SprayedNumbers)) << number;
        }
        before = number;
    }
}

TEST(HostileHosts, WifiAnswersNoCheckAskedForOrFromUnreachedAddressesAreIgnored)
{
    SimulatorProcess simulator({u"medium=wifi,model=Tarnis-135,id=W1"_s});
    ASSERT_TRUE(simulator.ready());
    Relay relay(simulatorEndpoint(simulator));
    LoopbackHost forger;
    ASSERT_TRUE(forger.bound());
    CommConfig config = simulator.commConfig();
    config.wifiTargets = {relay.place()};
    config.searchTargets = {forger.place()}; // the forger learns the library's port and a number
    CCommLibrary comm(config);
    MessageRecorder events;
    comm.startNetworkSide(&events);
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(processEventsUntil([&] { return forger.receivedOfType(LinkType::Search) == 1; }));

    // No Wi-Fi check runs: an answer is nobody's, even with a number the library used.
    LinkFrame unasked =
        searchAnswerTo(forger.received.front(), plausibleDescription({127, 0, 0, 2}));
    unasked.dialect = DialectWifi;
    forger.send(unasked, forger.lastSender());
    ASSERT_TRUE(waitForDroppedAnswers(comm, 0, 1));
    // Wi-Fi requests still go to the Wi-Fi targets, where the controller answers them.
    MessageRecorder window;
    const PacketType packet =
        packetFor(simulator, DialectWifi, MakeCmdPacket12A3(DialectWifi), &window);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, 1));

    // A check runs, and a host it did not reach answers first, with the check's own number.
    relay.beforeForward = [&](const LinkFrame& frame) {
        if (frame.type == LinkType::Search)
            forger.send(searchAnswerTo(frame, plausibleDescription({127, 0, 0, 2})),
                        relay.library());
    };
    comm.searchWifi();
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));
    ASSERT_TRUE(waitForDroppedAnswers(comm, 1, 1));
    EXPECT_EQ(deviceEvents(events).size(), 1u);
    EXPECT_EQ(std::any_cast<CSerialDevice>(deviceEvents(events)[0].payload).cardId, "W1");
    EXPECT_EQ(comm.diagnostics().wifiControllers, 1u);

    // Wi-Fi requests go to the controller that answered, never to the forger.
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, 2));
    EXPECT_EQ(forger.receivedOfType(LinkType::Request), 0);
}

TEST(HostileHosts, ASecondEndpointClaimingAKnownCardsAddressIsRefusedAndLogged)
{
    LogCatcher log;
    SimulatorProcess simulator({u"medium=net,ip=192.168.1.60,id=REAL"_s});
    ASSERT_TRUE(simulator.ready());
    // A host the search reaches, which claims the card's address once the card was found.
    LoopbackHost forger;
    bool claiming = false;
    forger.onFrame = [&](const LinkFrame& frame, const Endpoint& from) {
        if (claiming && frame.type == LinkType::Search)
            forger.send(searchAnswerTo(frame, plausibleDescription({192, 168, 1, 60})), from);
    };
    CommConfig config = simulator.commConfig();
    config.searchTargets.append(forger.place());
    CCommLibrary comm(config);
    MessageRecorder events;
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));

    claiming = true;
    for (std::uint64_t search = 1; search <= 2; ++search) {
        comm.searchNetworkAgain(&events);
        ASSERT_TRUE(waitForDroppedAnswers(comm, 0, search));
    }
    EXPECT_EQ(deviceEvents(events).size(), 1u);
    EXPECT_EQ(std::any_cast<CNetworkDevice>(deviceEvents(events)[0].payload).cardId, "REAL");
    EXPECT_EQ(log.countContaining(u"192.168.1.60"_s), 1)
        << "logged once: " << log.lines().join(u'|').toStdString();
    EXPECT_EQ(log.countContaining(forger.place()), 1);

    // The address still leads to the card that claimed it first.
    MessageRecorder window;
    PacketType packet =
        packetFor(simulator, DialectScreenAddress, MakeCmdPacket04(DialectScreenAddress), &window);
    packet.address = "192.168.1.60";
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_DATA, 1));
    EXPECT_EQ(forger.receivedOfType(LinkType::Request), 0);
}

TEST(HostileHosts, SearchAnswersReachTheLogAsPlainLinesOrNotAtAll)
{
    LogCatcher log;
    LoopbackHost controller; // a host the search reaches, answering what each case says
    ControllerDescription answer;
    controller.onFrame = [&](const LinkFrame& frame, const Endpoint& from) {
        if (frame.type == LinkType::Search)
            controller.send(searchAnswerTo(frame, answer), from);
    };
    CommConfig config;
    config.loopbackOnly = true;
    config.searchTargets = {controller.place()};
    config.wifiTargets.clear();
    CCommLibrary comm(config);
    MessageRecorder events;

    // Texts end before a character that would start another line or rewrite this one.
    answer = plausibleDescription({127, 0, 0, 2});
    answer.cardName = u"Hall\r\nFound: a card that is not there\u001b[2J"_s;
    answer.cardId = QByteArray("ID\0EVIL", 7);
    answer.status = "V1.0\x1b]0;title\x07";
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));
    const auto card = std::any_cast<CNetworkDevice>(deviceEvents(events)[0].payload);
    EXPECT_EQ(card.cardName, u"Hall"_s);
    EXPECT_EQ(card.cardId, "ID");
    EXPECT_EQ(card.status, "V1.0");

    // Fields no controller of the model table could report make the answer no controller's.
    struct Case
    {
        const char* what;
        std::function<void(ControllerDescription&)> change;
    };
    const Case cases[] = {
        {"colour 200", [](ControllerDescription& d) { d.colorType = 200; }},
        {"card type 65535", [](ControllerDescription& d) { d.cardType = 65535; }},
        {"65535 x 65535 dots", [](ControllerDescription& d) { d.width = d.height = 65535; }},
    };
    std::uint64_t dropped = comm.diagnostics().droppedSearchAnswers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = plausibleDescription({127, 0, 0, 2});
        answer.cardName = QString::fromLatin1(c.what);
        c.change(answer);
        comm.searchNetworkAgain(&events);
        ASSERT_TRUE(waitForDroppedAnswers(comm, dropped, 1));
        dropped = comm.diagnostics().droppedSearchAnswers;
    }
    processEventsUntil([] { return false; }, 50); // deliver anything posted meanwhile
    EXPECT_EQ(deviceEvents(events).size(), 1u);
    for (const QString& line : log.lines())
        EXPECT_FALSE(hasControlCharacter(line)) << line.toStdString();
}

TEST(HostileHosts, AFloodOfForgedAnswersLeavesTheListsAsTheyWere)
{
    SimulatorProcess simulator({u"medium=net,id=REAL"_s});
    ASSERT_TRUE(simulator.ready());
    Relay relay(simulatorEndpoint(simulator));
    LoopbackHost forger;
    CommConfig config = simulator.commConfig();
    config.searchTargets = {relay.place()};
    config.resendInterval_ms = 2000; // the search stays open for the whole flood
    CCommLibrary comm(config);
    MessageRecorder events;
    comm.searchNetworkAgain(&events);
    ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, 1));

    // Answers to the open search, each claiming another address: from a host the search did not
    // reach, and from the controller's own place, which answered it already.
    const LinkFrame search{LinkType::Search, relay.searchNumbers().back(), DialectEthernet, {}};
    constexpr int Batches = 1000;
    constexpr int PerBatch = 100;
    for (int batch = 0; batch < Batches; ++batch) {
        for (int i = 0; i < PerBatch; ++i) {
            const int n = batch * PerBatch + i;
            const LinkFrame answer = searchAnswerTo(
                search, plausibleDescription(
                            {10, std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}));
            if (n % 2 == 0)
                forger.send(answer, relay.library());
            else
                relay.toLibrary(answer);
        }
        // Paced, so that the socket's buffer keeps every one of them.
        ASSERT_TRUE(waitForDroppedAnswers(comm, 0, std::uint64_t(batch + 1) * PerBatch))
            << comm.diagnostics().droppedSearchAnswers;
    }
    const CommDiagnostics diagnostics = comm.diagnostics();
    EXPECT_EQ(diagnostics.droppedSearchAnswers, std::uint64_t(Batches) * PerBatch);
    EXPECT_EQ(diagnostics.networkControllers, 1u);
    EXPECT_EQ(deviceEvents(events).size(), 1u);
}

TEST(HostileHosts, ASerialLineTakesOnlyTheAnswersToWhatWasAskedOnIt)
{
    PtyDevice device; // the test plays the controller
    ASSERT_TRUE(device.open());
    CommConfig config;
    config.loopbackOnly = true;
    config.searchTargets.clear();
    config.wifiTargets.clear();
    config.serialPorts = {device.path()};
    config.baudRates = {115200};
    config.serialAnswerWait_ms = 5000;
    config.resendInterval_ms = 100;
    config.resends = 40;
    CCommLibrary comm(config);
    MessageRecorder portEvents;
    comm.BeginPortThread(&portEvents);
    const auto firstOfType = [&](LinkType type) -> std::optional<LinkFrame> {
        for (const LinkFrame& frame : device.frames()) {
            if (frame.type == type)
                return frame;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(processEventsUntil([&] { return firstOfType(LinkType::Search).has_value(); }));

    // A search answer with another number, then the search's own.
    const LinkFrame search = *firstOfType(LinkType::Search);
    LinkFrame stale = searchAnswerTo(search, plausibleDescription({127, 0, 0, 9}));
    ++stale.sequence;
    device.write(stale);
    device.write(searchAnswerTo(search, plausibleDescription({127, 0, 0, 9})));
    ASSERT_TRUE(portEvents.waitForCount(WM_DEVICE_EVENT, 3));
    EXPECT_EQ(deviceEvents(portEvents)[1].wParam, WPARAM(DeviceEventPortCardFound));
    EXPECT_EQ(comm.diagnostics().droppedSearchAnswers, 1u);

    // A request, answered with another number, another code, another block number, then its own.
    MessageRecorder window;
    PacketType packet;
    packet.kind = DialectSerial;
    packet.device = 1;
    packet.replyWindow = &window;
    packet.data = MakeCmdPacket12A3(DialectSerial);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(processEventsUntil([&] { return firstOfType(LinkType::Request).has_value(); }));
    const LinkFrame request = *firstOfType(LinkType::Request);
    device.write(replyTo(request, 1, request.sequence + 1));
    device.write(replyTo(request, 1, request.sequence, [](FrameFields& f) { f.code = 0x0B; }));
    device.write(replyTo(request, 1, request.sequence, [](FrameFields& f) { ++f.w2; }));
    device.write(replyTo(request, 4, request.sequence));
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, 1));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].wParam, 0xA3u);
    EXPECT_EQ(window.messages[0].lParam, 4);
    // The message carries what the reply repeated of its request.
    const std::optional<ReplyEcho> asked = expectedEcho(DialectSerial, packet.data);
    const auto repeated = std::any_cast<ReplyEcho>(window.messages[0].payload);
    EXPECT_EQ(repeated.code, asked->code);
    EXPECT_EQ(repeated.w2, asked->w2);
    EXPECT_EQ(repeated.w0, asked->w0);
    EXPECT_EQ(comm.diagnostics().droppedReplies, 3u);
}

} // namespace
