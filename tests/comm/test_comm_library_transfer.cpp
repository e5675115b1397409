// Screen images and firmware files sent through CCommLibrary to the simulator as chained transfers,
// each accepted frame's reply letting the library send the next, as the program sends them; and
// what the library sends on its own when a frame is refused or the program cancels.

#include "comm/requests/transfer_chain.h"
#include "protocol/transfer_series.h"
#include "tests/comm/sim_support.h"
#include "tests/support/qstring_printing.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ImageHeaderBytes = 200;

struct Medium
{
    const char* name;
    const char* controller; // simulator settings
    int dialect;
};

const Medium Media[] = {
    {
        "UdpScreenAddress",
        "medium=net",
        DialectScreenAddress,
    },
    {
        "UdpEthernet",
        "medium=net",
        DialectEthernet,
    },
    {
        "UdpWifi",
        "medium=wifi,model=Tarnis-135",
        DialectWifi,
    },
    {
        "SerialPty",
        "medium=serial",
        DialectSerial,
    },
};

class TransferOverMedium : public ::testing::TestWithParam<Medium>
{
};

TEST_P(TransferOverMedium, TwoMegabyteImageArrivesByteIdentical)
{
    const Medium& medium = GetParam();
    SimulatorProcess simulator({QString::fromLatin1(medium.controller)});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());

    const QByteArray image = patternBytes(2 * 1024 * 1024);
    const TransferSeries series = MakeDataTransferPackets(medium.dialect, image, ImageHeaderBytes);
    const TransferRun run =
        runTransfer(comm, packetFor(simulator, medium.dialect, {}, nullptr), series.frames, false);

    ASSERT_TRUE(run.finished) << run.replies.size() << " replies";
    ASSERT_EQ(run.replies.size(), std::size_t(series.frames.size()));
    // The start, header and block replies, then the controller's word that the image is whole.
    const std::pair<int, int> last =
        isSequencedDialect(medium.dialect) ? std::pair(0x0B, 171) : std::pair(15, 0);
    EXPECT_EQ(run.replies.back(), last);
    EXPECT_EQ(simulator.savedFile(1, QStringLiteral("image")), image);
}

TEST_P(TransferOverMedium, FirmwareFileArrivesWithBothParts)
{
    const Medium& medium = GetParam();
    // The firmware names its controller type, which the simulated model must have.
    const int fileType = 24;
    SimulatorProcess simulator({QString::fromLatin1(medium.controller) + u",type=24"});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());

    const QByteArray partA = patternBytes(2500, 1);
    const QByteArray partB = patternBytes(1200, 2);
    QByteArray sentA = partA;
    QByteArray sentB = partB;
    if (isZeroTailDialect(medium.dialect)) {
        // The program scrambles the parts itself in dialects 1 and 3.
        for (QByteArray* part : {&sentA, &sentB})
            for (char& byte : *part)
                byte = char(std::uint8_t(byte) ^ std::uint8_t(fileType * 16));
    }
    const TransferSeries series =
        MakeFileTransferPackets(medium.dialect, sentA, sentB, std::uint8_t(fileType), 0);
    const TransferRun run =
        runTransfer(comm, packetFor(simulator, medium.dialect, {}, nullptr), series.frames, true);

    ASSERT_TRUE(run.finished);
    const std::pair<int, int> last =
        isSequencedDialect(medium.dialect) ? std::pair(0xED, 170) : std::pair(0x10, 0);
    EXPECT_EQ(run.replies.back(), last);
    EXPECT_EQ(simulator.savedFile(1, QStringLiteral("firmware")), partA + partB);
}

TEST(SimulatorImages, EachOfSeveralImagesArrivesWhole)
{
    // The simulator assembles each image in the memory of the one before: a shorter image must
    // not keep the end of the longer one, nor a longer one lose anything.
    SimulatorProcess simulator({QStringLiteral("medium=net")});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    const QList<QByteArray> images{patternBytes(300 * 1024), patternBytes(100 * 1024).repeated(2),
                                   patternBytes(700 * 1024)};
    for (int number = 1; number <= images.size(); ++number) {
        const QByteArray& image = images[number - 1];
        const TransferSeries series =
            MakeDataTransferPackets(DialectScreenAddress, image, ImageHeaderBytes);
        const TransferRun run = runTransfer(
            comm, packetFor(simulator, DialectScreenAddress, {}, nullptr), series.frames, false);
        ASSERT_TRUE(run.finished) << "image " << number;
        EXPECT_EQ(simulator.savedFile(1, QStringLiteral("image"), number), image)
            << "image " << number;
    }
}

TEST(BusySimulator, ImagesArriveWholeFromControllersThatNeverSleep)
{
    // Each controller looks for its next request itself between the library's frames.
    for (const Medium& medium : {Media[0], Media[3]}) {
        SimulatorProcess simulator({QString::fromLatin1(medium.controller)},
                                   {QStringLiteral("--busy-poll"), QStringLiteral("500")});
        ASSERT_TRUE(simulator.ready()) << medium.name;
        CCommLibrary comm(simulator.commConfig());
        const QByteArray image = patternBytes(300 * 1024);
        const TransferSeries series =
            MakeDataTransferPackets(medium.dialect, image, ImageHeaderBytes);
        const TransferRun run = runTransfer(comm, packetFor(simulator, medium.dialect, {}, nullptr),
                                            series.frames, false);
        EXPECT_TRUE(run.finished) << medium.name;
        EXPECT_EQ(simulator.savedFile(1, QStringLiteral("image")), image) << medium.name;
    }
}

TEST(SimulatorImages, ControllersOfOneSimulatorEachKeepTheirOwnImageOrNoneWhenDiscarding)
{
    // One simulator's network controllers share its answering thread: each must take only the
    // requests sent to it. Discarding, they answer the same and write nothing.
    struct Case
    {
        const char* busy_us;
        bool discard;
    };
    for (const Case& c : {Case{"0", false}, Case{"500", false}, Case{"0", true}}) {
        QStringList options{QStringLiteral("--busy-poll"), QString::fromLatin1(c.busy_us)};
        if (c.discard)
            options << QStringLiteral("--discard");
        SimulatorProcess simulator({QStringLiteral("medium=net"), QStringLiteral("medium=net")},
                                   options);
        ASSERT_TRUE(simulator.ready()) << c.busy_us << c.discard;
        CCommLibrary comm(simulator.commConfig());
        const QByteArray images[] = {patternBytes(200 * 1024, 1), patternBytes(90 * 1024, 2)};
        for (const int controller : {2, 1}) {
            const QByteArray& image = images[controller - 1];
            const TransferSeries series =
                MakeDataTransferPackets(DialectScreenAddress, image, ImageHeaderBytes);
            const TransferRun run = runTransfer(
                comm, packetFor(simulator, DialectScreenAddress, {}, nullptr, controller),
                series.frames, false);
            ASSERT_TRUE(run.finished) << controller << c.busy_us << c.discard;
            EXPECT_EQ(run.replies.back(), std::pair(15, 0));
            if (!c.discard) {
                EXPECT_EQ(simulator.savedFile(controller, QStringLiteral("image")), image)
                    << controller << c.busy_us;
            }
        }
        if (c.discard) {
            // Files are written behind the answers: only an ended simulator has written all.
            ASSERT_TRUE(simulator.finish());
            EXPECT_EQ(simulator.countLines(QStringLiteral("saved")), 0);
            EXPECT_TRUE(QDir(simulator.outputFolder()).isEmpty(QDir::Files));
        }
    }
}

TEST(SeveralControllers, TheMainWindowHearsWhichOnesTookTheImage)
{
    // Every search target is sent an Ethernet screen's image.
    const QStringList twoModels = {u"medium=net,model=Tarnis-132"_s,
                                   u"medium=net,model=Tarnis-137"_s};
    struct Case
    {
        const char* what;
        QStringList controllers;
        bool searched;
    };
    const Case cases[] = {
        {"found by a search", twoModels, true},
        {"never searched for", twoModels, false},
        {"one controller", {u"medium=net,model=Tarnis-132"_s}, true},
    };
    const TransferSeries series =
        MakeDataTransferPackets(DialectEthernet, patternBytes(8 * 1024), ImageHeaderBytes);
    for (const Case& c : cases) {
        SimulatorProcess simulator(c.controllers);
        ASSERT_TRUE(simulator.ready()) << c.what;
        MessageRecorder events;
        MessageRecorder mainWindow;
        CCommLibrary comm(simulator.commConfig());
        comm.SetMainWnd(&mainWindow);
        if (c.searched) {
            comm.startNetworkSide(&events);
            comm.searchNetworkAgain(&events);
            ASSERT_TRUE(events.waitForCount(WM_DEVICE_EVENT, std::size_t(c.controllers.size())))
                << c.what;
        }
        const TransferRun run = runTransfer(
            comm, packetFor(simulator, DialectEthernet, {}, nullptr), series.frames, false);
        ASSERT_TRUE(run.finished) << c.what;
        if (c.controllers.size() == 1) {
            EXPECT_TRUE(mainWindow.withId(WM_COMM_TRANSFER_TAKERS).empty()) << c.what;
            continue;
        }
        ASSERT_EQ(mainWindow.withId(WM_COMM_TRANSFER_TAKERS).size(), 1u) << c.what;
        const auto notice = std::any_cast<TransferTakersNotice>(
            mainWindow.withId(WM_COMM_TRANSFER_TAKERS).front().payload);
        EXPECT_EQ(std::pair(notice.command, notice.result), run.replies.back()) << c.what;
        std::map<QString, int> takers;
        for (const TransferTaker& taker : notice.controllers)
            takers[taker.address] = taker.cardType;
        const std::map<QString, int> expected =
            c.searched ? std::map<QString, int>{{u"127.0.0.1"_s, 32}, {u"127.0.0.2"_s, 37}}
                       : std::map<QString, int>{{simulator.place(1), -1}, {simulator.place(2), -1}};
        EXPECT_EQ(takers, expected) << c.what;
    }
}

TEST(SerialTransfer, FramesWaitingForAFullLineArriveWholeAndInOrder)
{
    SimulatorProcess simulator({QStringLiteral("medium=serial")});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    PacketType packet = packetFor(simulator, DialectSerial, {}, &window);

    // Far more than a terminal line holds: with the controller not reading, most frames wait in
    // the library behind those on the line.
    const QByteArray image = patternBytes(256 * 1024);
    const TransferSeries series = MakeDataTransferPackets(DialectSerial, image, ImageHeaderBytes);
    simulator.freeze(true);
    for (const QByteArray& frame : series.frames) {
        packet.data = frame;
        comm.SendPacket(packet, false);
    }
    const bool lineFilled =
        processEventsUntil([&] { return serialLineFull(simulator.place(1)); }, 20000);
    simulator.freeze(false);
    ASSERT_TRUE(lineFilled);

    ASSERT_TRUE(window.waitForCount(WM_DEVICE_REPLY, std::size_t(series.frames.size()), 20000));
    const std::vector<WindowMessage> replies = window.withId(WM_DEVICE_REPLY);
    for (std::size_t i = 0; i + 1 < replies.size(); ++i)
        EXPECT_EQ(replies[i].lParam, acceptedResult(DialectSerial)) << "frame " << i;
    EXPECT_EQ(replies.back().lParam, 171);
    EXPECT_EQ(simulator.savedFile(1, QStringLiteral("image")), image);
}

// What the library sends on its own of a chained transfer, on the network and on a serial line:
// the controller's 3rd block request is refused, or every reply is held back 50 ms so that the
// program's cancel surely comes before the next acceptance.
struct ChainCase
{
    const char* name;
    const char* controller;
    int dialect;
};

const ChainCase ChainCases[] = {
    {"Udp", "medium=net", DialectScreenAddress},
    {"Serial", "medium=serial", DialectSerial},
};

class ChainedTransfer : public ::testing::TestWithParam<ChainCase>
{
protected:
    // The simulator's requests carried out so far (resends are not counted again, refusals that
    // a fault forced are reported apart).
    static int requestsSeen(SimulatorProcess& simulator)
    {
        return simulator.countLines(QStringLiteral("request "));
    }
    // Waits long enough for any frame the library would still send to arrive and be reported.
    static void settle()
    {
        processEventsUntil([] { return false; }, 400);
    }
};

TEST_P(ChainedTransfer, RefusedFrameEndsTheChainWithoutTheProgram)
{
    const ChainCase& chainCase = GetParam();
    // The block code of the dialect's family, refused with "block out of order" the 3rd time.
    const QString refusal = isSequencedDialect(chainCase.dialect) ? QStringLiteral("0x0B:6:3")
                                                                  : QStringLiteral("0x0A:6:3");
    SimulatorProcess simulator(
        {QString::fromLatin1(chainCase.controller) + QStringLiteral(",error=") + refusal},
        {QStringLiteral("--verbose")});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    const TransferSeries series =
        MakeDataTransferPackets(chainCase.dialect, patternBytes(64 * 1024), ImageHeaderBytes);
    PacketType packet = packetFor(simulator, chainCase.dialect, series.frames.first(), &window);
    // Nobody cancels: the library alone must stop at the refusal.
    comm.SendTransfer(packet, std::make_shared<TransferChain>(series.frames.mid(1)), false);

    const MessageId reply = replyMessageForDialect(chainCase.dialect);
    // The start, the header, two blocks accepted and the third refused.
    ASSERT_TRUE(window.waitForCount(reply, 5)) << window.describe();
    settle();
    const std::vector<WindowMessage> replies = window.withId(reply);
    ASSERT_EQ(replies.size(), 5u) << window.describe();
    EXPECT_EQ(replies.back().lParam, 6);
    // Four frames carried out and the refused one; nothing after it.
    EXPECT_EQ(requestsSeen(simulator), 4);
    EXPECT_EQ(simulator.countLines(QStringLiteral("forced ")), 1);
}

TEST_P(ChainedTransfer, CancelledChainSendsNothingMore)
{
    const ChainCase& chainCase = GetParam();
    SimulatorProcess simulator(
        {QString::fromLatin1(chainCase.controller) + QStringLiteral(",delay=50")},
        {QStringLiteral("--verbose")});
    ASSERT_TRUE(simulator.ready());
    CCommLibrary comm(simulator.commConfig());
    MessageRecorder window;
    const TransferSeries series =
        MakeDataTransferPackets(chainCase.dialect, patternBytes(64 * 1024), ImageHeaderBytes);
    const auto chain = std::make_shared<TransferChain>(series.frames.mid(1));
    const MessageId reply = replyMessageForDialect(chainCase.dialect);
    window.onMessage = [&](const WindowMessage& message) {
        if (message.id == reply && window.withId(reply).size() == 3)
            chain->cancel();
    };
    PacketType packet = packetFor(simulator, chainCase.dialect, series.frames.first(), &window);
    comm.SendTransfer(packet, chain, false);

    // The 4th frame left with the 3rd acceptance, before the program heard of it; its reply
    // comes, and nothing after it.
    ASSERT_TRUE(window.waitForCount(reply, 4)) << window.describe();
    settle();
    EXPECT_EQ(window.withId(reply).size(), 4u) << window.describe();
    EXPECT_EQ(requestsSeen(simulator), 4);
}

INSTANTIATE_TEST_SUITE_P(Media, ChainedTransfer, ::testing::ValuesIn(ChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Media, TransferOverMedium, ::testing::ValuesIn(Media),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
