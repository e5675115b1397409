// The simulated controller's screen parameters, as the library meets them on the network and on
// a serial line: the block it keeps, saves and reads back, the lengths it refuses, and the steps
// of a scan-mode search it reports.

#include "model/image/screen_reply.h"
#include "model/project/screen_info.h"
#include "protocol/command_packets.h"
#include "tests/comm/sim_support.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ParamsMedium
{
    const char* name;
    const char* controller;
    int dialect;
};

const ParamsMedium kMedia[] = {
    {"network", "medium=net,type=24,width=256,height=64,color=2", DialectScreenAddress},
    {"serial", "medium=serial,type=24,width=256,height=64,color=2", DialectSerial},
};

// The result code of a frame whose payload has the wrong length, in both reply families.
constexpr int kLengthResult = 3;

// A block whose every entry differs from the controller's own parameters.
QByteArray parameterBlock()
{
    QByteArray block = QByteArray::fromHex("22"     // card type 34
                                           "3c"     // ghosting
                                           "00"     // 138 decoder
                                           "b4"     // frequency 180
                                           "09"     // optimisation
                                           "02"     // button setting
                                           "01"     // clock delay
                                           "05"     // strobe delay
                                           "01"     // brightness adjustment off
                                           "02"     // second button setting
                                           "0400"   // width 1024
                                           "0030"   // height 48
                                           "01"     // colour
                                           "01"     // data polarity
                                           "00"     // OE polarity
                                           "0b"     // scan mode
                                           "01"     // data mirror
                                           "0320"); // unit board 800
    block.resize(50, char(0));
    return block;
}

// The parameters the controller reads back; empty when no answer came.
QByteArray readBack(SimulatedController& c)
{
    const std::optional<WindowMessage> answer = c.readData(MakeCmdPacket04(c.dialect));
    return answer ? std::any_cast<QByteArray>(answer->payload) : QByteArray();
}

TEST(SimulatedScreenParameters, TheBlockIsKeptSavedAndReadBackWhereTheImageHeaderHasIt)
{
    for (const ParamsMedium& medium : kMedia) {
        SCOPED_TRACE(medium.name);
        SimulatedController c(medium.dialect, QString::fromLatin1(medium.controller));
        ASSERT_TRUE(c.simulator.ready());
        const QByteArray block = parameterBlock();
        ASSERT_EQ(c.send(MakeCmdPacket1405(c.dialect, block)), acceptedResult(c.dialect));
        EXPECT_EQ(c.simulator.savedFile(1, u"params"_s), block);

        const QByteArray answer = readBack(c);
        ScreenInfo read;
        ASSERT_TRUE(ParseScreenReply(answer.toStdString(), &read));
        EXPECT_EQ(read.cardType, 34);
        EXPECT_EQ(read.ghosting, 60);
        EXPECT_EQ(read.useRowDecoder, 0);
        EXPECT_EQ(read.frequencyIndex, 180);
        EXPECT_EQ(read.optimize, 9);
        EXPECT_EQ(read.buttonSetting, 2);
        EXPECT_EQ(read.clockDelay, 1);
        EXPECT_EQ(read.width, 1024);
        EXPECT_EQ(read.height, 48);
        EXPECT_EQ(read.color, 1);
        EXPECT_EQ(read.dataPolarity, 1);
        EXPECT_EQ(read.outputEnablePolarity, 0);
        EXPECT_EQ(read.scanMode, 11);
        EXPECT_EQ(read.dataMirror, 1);
        EXPECT_EQ(read.unitBoardId, 800);
        // The entries the reply parser leaves alone sit where the image header has them.
        EXPECT_EQ(answer.at(9), char(5));
        EXPECT_EQ(answer.at(10), char(1));
        EXPECT_EQ(answer.at(13), char(2));
    }
}

TEST(SimulatedScreenParameters, OtherLengthsAreRefusedAndKeepNothing)
{
    for (const ParamsMedium& medium : kMedia) {
        SCOPED_TRACE(medium.name);
        SimulatedController c(medium.dialect, QString::fromLatin1(medium.controller));
        ASSERT_TRUE(c.simulator.ready());
        for (const int length : {0, 49, 51}) {
            const QByteArray block = parameterBlock().leftJustified(length, char(0), true);
            EXPECT_EQ(c.send(MakeCmdPacket1405(c.dialect, block)), kLengthResult) << length;
        }
        // The controller still reports its own parameters, and saved nothing.
        ScreenInfo read;
        ASSERT_TRUE(ParseScreenReply(readBack(c).toStdString(), &read));
        EXPECT_EQ(read.cardType, 24);
        EXPECT_EQ(read.width, 256);
        EXPECT_EQ(read.height, 64);
        EXPECT_EQ(read.color, 2);
        EXPECT_EQ(c.simulator.countLines(u"saved "_s), 0);
    }
}

TEST(SimulatedScreenParameters, TheStepsOfAScanModeSearchAreAnsweredAndReported)
{
    for (const ParamsMedium& medium : kMedia) {
        SCOPED_TRACE(medium.name);
        SimulatedController c(medium.dialect, QString::fromLatin1(medium.controller));
        ASSERT_TRUE(c.simulator.ready());
        for (const std::uint8_t code : {ControlScanSearchBegin, ControlScanMode(0),
                                        ControlScanMode(105), ControlScanSearchEnd})
            ASSERT_EQ(c.send(MakeCmdPacket13A4(c.dialect, code)), acceptedResult(c.dialect))
                << int(code);
        const QStringList expected = {u"scan 1 begin"_s, u"scan 1 mode 0"_s, u"scan 1 mode 105"_s,
                                      u"scan 1 end"_s};
        QStringList reported;
        for (const QString& line : c.simulator.lines()) {
            if (line.startsWith(u"scan "))
                reported.append(line);
        }
        EXPECT_EQ(reported, expected);
    }
}

} // namespace
