// Lost, damaged, late and refused replies: the library resends, answers each request once, and
// stays silent where only the program's time-out can decide; the simulator checks every frame.

#include "protocol/command_packets.h"
#include "protocol/transfer_series.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// The line by which the simulator reports a resend of the request that its first line starting
// with `fault` names: "withheld 1 request=2 seq=S" gives "repeat 1 seq=S".
QString repeatLine(SimulatorProcess& simulator, const QString& fault)
{
    const QStringList found =
        simulator.lines().filter(QRegularExpression(u'^' + QRegularExpression::escape(fault)));
    if (found.isEmpty())
        return {};
    return u"repeat "_s + found[0].section(u' ', 1, 1) + u' ' + found[0].section(u' ', 3, 3);
}

TEST(CommLibraryFaults, DroppedReplyIsResentAndAnsweredOnce)
{
    SimulatorProcess simulator({u"medium=net,drop=3"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    const QByteArray image = patternBytes(10000);
    const TransferSeries series = MakeDataTransferPackets(DialectScreenAddress, image, 200);

    const TransferRun run = runTransfer(
        comm, packetFor(simulator, DialectScreenAddress, {}, nullptr), series.frames, false);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.replies.size(), std::size_t(series.frames.size())) << "one reply per frame";
    ASSERT_TRUE(simulator.waitForLine(u"dropped 1 request=3 "_s));
    EXPECT_EQ(simulator.countLines(u"dropped 1"_s), 1);
    // That request was resent; others may have been too, on a machine slow to answer.
    const QString repeat = repeatLine(simulator, u"dropped 1 "_s);
    EXPECT_TRUE(processEventsUntil([&] { return simulator.lines().contains(repeat); }));
    // Applied twice, the block would have broken the block order and the image.
    EXPECT_EQ(simulator.savedFile(1, u"image"_s), image);
}

TEST(CommLibraryFaults, LateReplyToAResentRequestIsPostedOnce)
{
    // The reply takes longer than the resend interval: the resend is answered as well.
    SimulatorProcess simulator({u"medium=serial,delay=500"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    comm.SendPacket(packetFor(simulator, DialectSerial, MakeCmdPacket12A3(DialectSerial), &window),
                    false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, 1));
    ASSERT_TRUE(simulator.waitForLine(u"repeat 1"_s));

    // The controller answers in the order it was asked, each answer as late: the answers to the
    // resends go out before the answer to a request sent now.
    comm.SendPacket(packetFor(simulator, DialectSerial,
                              MakeCmdPacket13A4(DialectSerial, ControlScreenOn), &window),
                    false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, 2));
    ASSERT_EQ(window.messages.size(), 2u) << window.describe();
    EXPECT_EQ(window.messages[0].wParam, 0xA3u);
    EXPECT_EQ(window.messages[0].lParam, 1);
    EXPECT_EQ(window.messages[1].wParam, 0xA4u) << "the late answers were not posted";
}

TEST(CommLibraryFaults, CorruptReplyIsIgnored)
{
    SimulatorProcess simulator({u"medium=net,corrupt=1"_s});
    ASSERT_TRUE(simulator.ready());
    CommConfig config = simulator.commConfig();
    config.resends = 0;
    config.resendInterval_ms = 5000; // how long a reply is waited for
    CCommLibrary comm(config);
    MessageRecorder window;
    PacketType packet = packetFor(simulator, DialectScreenAddress,
                                  MakeCmdPacket12A3(DialectScreenAddress), &window);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(simulator.waitForLine(u"corrupted 1 request=1"_s));

    // The next request is answered as usual, after the damaged reply: its answer is the first
    // message.
    packet.data = MakeCmdPacket13A4(packet.kind, ControlScreenOn);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY2, 1));
    ASSERT_EQ(window.messages.size(), 1u) << window.describe();
    EXPECT_EQ(window.messages[0].wParam, 0x13u);
}

TEST(CommLibraryFaults, WithheldReplyGivesNoMessage)
{
    SimulatorProcess simulator({u"medium=net,withhold=1,withhold=2"_s});
    ASSERT_TRUE(simulator.ready());
    CommConfig config = simulator.commConfig();
    config.resends = 2;
    config.resendInterval_ms = 50;
    CCommLibrary comm(config);
    MessageRecorder window;
    PacketType packet = packetFor(simulator, DialectScreenAddress,
                                  MakeCmdPacket12A3(DialectScreenAddress), &window);
    comm.SendPacket(packet, false);

    // Both resends reach the controller, which knows them and still keeps silent.
    ASSERT_TRUE(simulator.waitForLine(u"withheld 1 request=1 "_s));
    const QString first = repeatLine(simulator, u"withheld 1 request=1 "_s);
    ASSERT_TRUE(processEventsUntil([&] { return simulator.lines().count(first) == 2; }));

    // A second request, sent now, is resent on the same interval behind the first: by its second
    // resend the library is done with the first one.
    comm.SendPacket(packet, false);
    ASSERT_TRUE(simulator.waitForLine(u"withheld 1 request=2 "_s));
    const QString second = repeatLine(simulator, u"withheld 1 request=2 "_s);
    ASSERT_TRUE(processEventsUntil([&] { return simulator.lines().count(second) == 2; }));
    EXPECT_EQ(simulator.lines().count(first), 2) << "no more than the configured resends";
    EXPECT_EQ(simulator.countLines(u"withheld 1 request=1 "_s), 1);

    // The answer to a third request is the first message: the program's time-out decides.
    packet.data = MakeCmdPacket13A4(packet.kind, ControlScreenOn);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY2, 1));
    ASSERT_EQ(window.messages.size(), 1u) << window.describe();
    EXPECT_EQ(window.messages[0].wParam, 0x13u);
}

TEST(CommLibraryFaults, SomeRepliesLostOnTheWayStillDeliverTheImage)
{
    SimulatorProcess simulator({u"medium=net,drop-rate=0.2"_s}, {u"--seed"_s, u"5"_s});
    ASSERT_TRUE(simulator.ready());
    CommConfig config = simulator.commConfig();
    config.resends = 40;
    config.resendInterval_ms = 50;
    CCommLibrary comm(config);
    const QByteArray image = patternBytes(60000);
    const TransferSeries series = MakeDataTransferPackets(DialectScreenAddress, image, 200);

    const TransferRun run = runTransfer(
        comm, packetFor(simulator, DialectScreenAddress, {}, nullptr), series.frames, false);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.replies.size(), std::size_t(series.frames.size()));
    EXPECT_GT(simulator.countLines(u"dropped 1"_s), 0);
    EXPECT_EQ(simulator.savedFile(1, u"image"_s), image);
}

TEST(CommLibraryFaults, RequestsOutsideLoopbackAreNeverSent)
{
    SimulatorProcess simulator({u"medium=net,ip=192.168.1.60"_s}, {u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    PacketType packet;
    packet.kind = DialectScreenAddress;
    packet.replyWindow = &window;
    packet.data = MakeCmdPacket12A3(packet.kind);
    // The card reports 192.168.1.60 but has not been found: that address is not reached.
    packet.address = "192.168.1.60";
    comm.SendPacket(packet, false);
    packet.address = "10.0.0.1:6200";
    comm.SendPacket(packet, false);

    // Asked where it listens, after those, the controller answers: nothing came before.
    packet.address = simulator.place(1).toLatin1();
    packet.data = MakeCmdPacket13A4(packet.kind, ControlScreenOn);
    comm.SendPacket(packet, false);
    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY2, 1));
    ASSERT_EQ(window.messages.size(), 1u) << window.describe();
    EXPECT_EQ(window.messages[0].wParam, 0x13u);
    ASSERT_TRUE(simulator.waitForLine(u"request 1 code=0x13"_s));
    EXPECT_EQ(simulator.countLines(u"request 1 "_s), 1) << "the controller was asked once";
}

// Frames that the simulated controller refuses, and the result code it answers with.
struct Refusal
{
    const char* what;
    const char* controller;
    int dialect;
    std::function<QList<QByteArray>()> frames;
    std::pair<int, int> lastReply; // kind, result
};

// The frame with one bit of its checksum flipped.
QByteArray damagedChecksum(int dialect, QByteArray frame)
{
    const qsizetype checksum = isSequencedDialect(dialect) ? frame.size() - 3 : 9;
    frame[checksum] = char(frame[checksum] ^ 0x01);
    return frame;
}

TEST(CommLibraryFaults, SimulatorChecksEveryFrameAndAnswersTheFamilysCode)
{
    const QByteArray image = patternBytes(3000);
    const Refusal refusals[] = {
        {"bad checksum, first family",
         "medium=serial",
         DialectSerial,
         [] {
             return QList<QByteArray>{
                 damagedChecksum(DialectSerial, MakeCmdPacket12A3(DialectSerial))};
         },
         {0xA3, 2}},
        {"bad checksum, second family",
         "medium=net",
         DialectEthernet,
         [] {
             return QList<QByteArray>{
                 damagedChecksum(DialectEthernet, MakeCmdPacket12A3(DialectEthernet))};
         },
         {0x12, 1}},
        {"short clock payload",
         "medium=net",
         DialectEthernet,
         [] { return QList<QByteArray>{MakeCommandPacket(3, 0x01, 0, 0x2C00, 0, "abc")}; },
         {0x01, 3}},
        {"unknown command, first family",
         "medium=serial",
         DialectSerial,
         [] { return QList<QByteArray>{MakeCommandPacket(0, 0x77, 0, 0x2C00, 0, {})}; },
         {0x77, 4}},
        {"unknown command, second family",
         "medium=net",
         DialectEthernet,
         [] { return QList<QByteArray>{MakeCommandPacket(3, 0x77, 0, 0x2C00, 0, {})}; },
         {0x77, 2}},
        {"block skipped",
         "medium=serial",
         DialectSerial,
         [&] {
             QList<QByteArray> frames = MakeDataTransferPackets(DialectSerial, image, 200).frames;
             frames.removeAt(3);
             return frames;
         },
         {0x0B, 6}},
        {"firmware of another model",
         "medium=net,type=24",
         DialectEthernet,
         [] { return MakeFileTransferPackets(DialectEthernet, "aaaa", "bb", 7, 0).frames; },
         {0x0B, 4}},
        {"error code on demand",
         "medium=serial,error=0x0B:7:2",
         DialectSerial,
         [&] { return MakeDataTransferPackets(DialectSerial, image, 200).frames; },
         {0x0B, 7}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        SimulatorProcess simulator({QString::fromLatin1(refusal.controller)});
        ASSERT_TRUE(simulator.ready());
        CCommLibrary comm(simulator.commConfig());
        const TransferRun run =
            runTransfer(comm, packetFor(simulator, refusal.dialect, {}, nullptr), refusal.frames(),
                        false, 5000);
        EXPECT_FALSE(run.finished);
        ASSERT_FALSE(run.replies.empty());
        EXPECT_EQ(run.replies.back(), refusal.lastReply);
    }
}

} // namespace
