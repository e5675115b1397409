// A cross-shaped screen sent by `lxtool send` to a simulated controller: a read-back then carries
// the layout of the screen image it received, and loses it when a normal screen's image follows;
// also when the controller keeps no image (--discard), wherever the layout lies in the image.

#include "comm/comm_config.h"
#include "model/image/screen_reply.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "protocol/command_packets.h"
#include "protocol/transfer_series.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// The split-screen block of a cross of 16 x 16 boards: top and bottom 2 x 1 boards, the centre
// 6 x 2; each value 16-bit big-endian, the first of each outer block twice its x.
const QByteArray kSplitBlock = QByteArray::fromHex("0040000000200010"   // top: 2x, y, w, h
                                                   "0000001000600020"   // centre: x, y, w, h
                                                   "0040003000200010"); // bottom: 2x, y, w, h

// A project file of one screen with one program; a cross of the blocks above when `cross`.
QString saveProject(const QTemporaryDir& folder, const QString& name, bool cross)
{
    CProjectDocument doc;
    CScreen& screen = *doc.AddScreen();
    doc.AddProgram(0);
    screen.communicationType = kMediumEthernet;
    if (cross) {
        screen.screenType = 1;
        screen.width = 96;
        screen.height = 64;
        screen.crossTopX = 32;
        screen.crossTopWidth = 32;
        screen.crossTopHeight = 16;
        screen.crossCenterY = 16;
        screen.crossCenterWidth = 96;
        screen.crossCenterHeight = 32;
        screen.crossBottomX = 32;
        screen.crossBottomY = 48;
        screen.crossBottomWidth = 32;
        screen.crossBottomHeight = 16;
    }
    const QString path = folder.filePath(name);
    return doc.SaveScreen(0, path) ? path : QString();
}

// The controller's answer to a read-back; empty when none came.
QByteArray readBackLayout(SimulatorProcess& simulator, CCommLibrary& comm, MessageRecorder& window)
{
    const int dialect = DialectScreenAddress;
    const std::size_t before = window.withId(WM_DEVICE_DATA).size();
    comm.SendPacket(packetFor(simulator, dialect, MakeCmdPacket04(dialect), &window), false);
    if (!window.waitForCount(WM_DEVICE_DATA, before + 1))
        return {};
    return std::any_cast<QByteArray>(window.withId(WM_DEVICE_DATA).back().payload);
}

class CrossController
{
public:
    CrossController()
        : simulator({u"medium=net,type=24"_s})
        , comm(simulator.commConfig())
    {}

    // `lxtool send` of the project; the tool's messages when it fails.
    QString send(const QString& project)
    {
        const QString config = folder.filePath(u"Comm.ini"_s);
        if (!saveCommConfig(config, simulator.commConfig()))
            return u"the library's settings could not be written"_s;
        const ToolRun run = runLxtool({u"send"_s, project, u"--comm-config"_s, config});
        return run.exitCode == 0 ? QString() : QString::fromUtf8(run.out + run.err);
    }
    QByteArray readBack() { return readBackLayout(simulator, comm, window); }

    QTemporaryDir folder;
    SimulatorProcess simulator;
    CCommLibrary comm;
    MessageRecorder window;
};

TEST(SimulatedCrossLayout, AReadBackCarriesTheLayoutOfTheLastImageSent)
{
    CrossController c;
    ASSERT_TRUE(c.simulator.ready());
    const QString cross = saveProject(c.folder, u"cross.lx3"_s, true);
    const QString normal = saveProject(c.folder, u"normal.lx3"_s, false);
    ASSERT_FALSE(cross.isEmpty());
    ASSERT_FALSE(normal.isEmpty());

    // Before any image: no cross-shaped screen.
    QByteArray answer = c.readBack();
    ASSERT_EQ(answer.size(), 225);
    EXPECT_EQ(answer.at(200), char(0));

    ASSERT_EQ(c.send(cross).toStdString(), "");
    const QByteArray image = c.simulator.savedFile(1, u"image"_s);
    ASSERT_FALSE(image.isEmpty());
    // The image keeps the block after its programs, where its header says.
    const qsizetype offset = qsizetype(std::uint8_t(image[51])) << 24 |
                             qsizetype(std::uint8_t(image[52])) << 16 |
                             qsizetype(std::uint8_t(image[53])) << 8 | std::uint8_t(image[54]);
    ASSERT_EQ(image.mid(offset, 24), kSplitBlock);
    answer = c.readBack();
    ASSERT_EQ(answer.size(), 225);
    EXPECT_EQ(answer.at(200), char(1));
    EXPECT_EQ(answer.mid(201, 24), kSplitBlock);
    ScreenInfo read;
    ASSERT_TRUE(ParseScreenReply(answer.toStdString(), &read));
    EXPECT_EQ(read.screenType, 1);
    const int layout[] = {read.crossTopX,        read.crossTopWidth,    read.crossTopHeight,
                          read.crossCenterY,     read.crossCenterWidth, read.crossCenterHeight,
                          read.crossBottomX,     read.crossBottomY,     read.crossBottomWidth,
                          read.crossBottomHeight};
    EXPECT_EQ(std::vector<int>(std::begin(layout), std::end(layout)),
              (std::vector<int>{32, 32, 16, 16, 96, 32, 32, 48, 32, 16}));

    // A normal screen's image takes the layout away again.
    ASSERT_EQ(c.send(normal).toStdString(), "");
    ASSERT_FALSE(c.simulator.savedFile(1, u"image"_s, 2).isEmpty());
    answer = c.readBack();
    ASSERT_EQ(answer.size(), 225);
    EXPECT_EQ(answer.mid(200, 25), QByteArray(25, char(0)));
}

TEST(SimulatedCrossLayout, TheLayoutIsFoundWhereverItLiesAlsoWhenNoImageIsKept)
{
    // The header frame carries the image's first 200 bytes, each block frame the next 1000.
    constexpr qsizetype kImageBytes = 3000;
    struct Case
    {
        const char* where;
        quint32 offset;
        bool cross; // whether the block lies inside the image
    };
    const Case cases[] = {
        {"over its own offset field", 40, true},
        {"beside the offset field", 60, true},
        {"across two blocks", 1190, true},
        {"at the image's end", kImageBytes - 24, true},
        {"one byte past the image's end", kImageBytes - 23, false},
        {"a normal screen", 0, false},
        {"first in the last block", 2200, true},
    };
    for (const bool discard : {false, true}) {
        SimulatorProcess simulator({u"medium=net,type=24"_s},
                                   discard ? QStringList{u"--discard"_s} : QStringList());
        ASSERT_TRUE(simulator.ready());
        CCommLibrary comm(simulator.commConfig());
        MessageRecorder window;
        // Each image replaces the layout of the one before.
        for (const Case& c : cases) {
            QByteArray image = patternBytes(kImageBytes, c.offset);
            for (int i = 0; i < 4; ++i)
                image[51 + i] = char(c.offset >> (24 - 8 * i));
            const TransferSeries series = MakeDataTransferPackets(DialectScreenAddress, image, 200);
            const TransferRun run =
                runTransfer(comm, packetFor(simulator, DialectScreenAddress, {}, nullptr),
                            series.frames, false);
            ASSERT_TRUE(run.finished) << c.where << discard;
            const QByteArray answer = readBackLayout(simulator, comm, window);
            ASSERT_EQ(answer.size(), 225) << c.where << discard;
            EXPECT_EQ(answer.at(200), char(c.cross ? 1 : 0)) << c.where << discard;
            EXPECT_EQ(answer.mid(201), c.cross ? image.mid(c.offset, 24) : QByteArray(24, char(0)))
                << c.where << discard;
        }
    }
}

} // namespace
