// `lxtool smart-chain`: the Smart module wizard run forward on a fresh record, against the live
// commands written out here by hand, and its sends taken by a simulated controller on loopback.

#include "comm/comm_config.h"
#include "model/settings/language_table.h"
#include "tests/service/service_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::toolReport;

// One live command: A5, code, the value least significant byte first, A5.
QByteArray command(std::uint8_t code, std::uint32_t value)
{
    QByteArray bytes;
    bytes.append(char(0xA5)).append(char(code));
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(value >> shift));
    return bytes.append(char(0xA5));
}

QString batch(std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> commands)
{
    QByteArray bytes;
    for (const auto& [code, value] : commands)
        bytes += command(code, value);
    return u"batch "_s + QString::fromLatin1(bytes.toHex());
}

// The module geometry as the controller reads it: height, width, height, width.
std::uint32_t geometry(int height, int width)
{
    return std::uint32_t(height | width << 8 | height << 16 | width << 24);
}

const QString kEntering =
    batch({{0x01, 1}, {0x04, 16}, {0x05, 1}, {0x0D, 15}, {0x1F, 0}, {0x20, 0}, {0x21, 0}});
const QString kLeaving = batch({{0x1F, 0}, {0x20, 0}, {0x01, 0}, {0x02, 1}, {0x21, 0}});
// The tracing dialog lights no point yet when it opens.
const QString kTracingOpens = batch({{0x0F, 0}});

QStringList recordLines(const QString& name, int colour, int width, int height, int litRows,
                        int dataPolarity, int oePolarity, const QString& channels)
{
    return {u"record settingsName "_s + name,
            u"record colorType %1"_s.arg(colour),
            u"record moduleWidth %1"_s.arg(width),
            u"record moduleHeight %1"_s.arg(height),
            u"record litRows %1"_s.arg(litRows),
            u"record dataPolarityAutoSwitch 1"_s,
            u"record dataPolarity %1"_s.arg(dataPolarity),
            u"record oeAutoSwitch 1"_s,
            u"record oePolarity %1"_s.arg(oePolarity),
            u"record colorAutoSwitch 1"_s,
            u"record channelOrder "_s + channels};
}

testsupport::ToolRun runChain(const QStringList& arguments)
{
    return testsupport::runLxtool(QStringList{u"smart-chain"_s} + arguments);
}

// A full-colour module of 64 x 8 with two rows lit: the pages' answers and everything they send.
const QStringList kFullColourAnswers = {u"--name"_s,          u"wall"_s, u"--width"_s,    u"64"_s,
                                        u"--data-polarity"_s, u"0"_s,    u"--oe"_s,       u"0"_s,
                                        u"--rows"_s,          u"8"_s,    u"--lit-rows"_s, u"2"_s};
const QStringList kFullColourSends = {
    kEntering,
    batch({{0x16, 0}, {0x0E, geometry(16, 64)}}),
    batch({{0x1F, 0}, {0x06, 0}}), // the data polarity page shows state A
    batch({{0x06, 0}}),
    batch({{0x07, 1}}), // the OE page shows state A
    batch({{0x07, 0}, {0x05, 1}}),
    batch({{0x0D, 1}}), // the colour page shows state A
    // red, green, blue, none
    batch({{0x08, 0x39}, {0x0D, 15}, {0x1F, 1}}),
    batch({{0x0E, geometry(8, 64)}, {0x20, 1}}),
    batch({{0x21, 1}, {0x04, 4}, {0x20, 0}, {0x1F, 0}, {0x0F, 0}}),
    kTracingOpens,
    kLeaving,
    u"exit"_s,
};

TEST(LxtoolSmartChain, PagesSendWhatTheModuleNeeds)
{
    struct Case
    {
        const char* what;
        QStringList arguments;
        QStringList expected;
    };
    const Case cases[] = {
        {"full colour", kFullColourAnswers,
         kFullColourSends + recordLines(u"wall"_s, 0, 64, 8, 2, 0, 0, u"1,2,3,0"_s)},
        {"double colour: C and D repeat A and B; the hidden lists store none",
         {u"--name"_s, u"pair"_s, u"--width"_s, u"32"_s, u"--data-polarity"_s, u"1"_s, u"--oe"_s,
          u"2"_s, u"--channels"_s, u"1,2"_s, u"--rows"_s, u"16"_s, u"--lit-rows"_s, u"4"_s,
          u"colorType=1"_s},
         QStringList{kEntering, batch({{0x16, 1}, {0x0E, geometry(16, 32)}}),
                     batch({{0x1F, 0}, {0x06, 0}}), batch({{0x06, 1}}), batch({{0x07, 1}}),
                     batch({{0x07, 0}, {0x05, 0}, {0x04, 4}}), batch({{0x0D, 1}}),
                     batch({{0x08, 0x99}, {0x0D, 15}, {0x1F, 1}}),
                     batch({{0x0E, geometry(16, 32)}, {0x20, 1}}),
                     batch({{0x21, 1}, {0x04, 4}, {0x20, 0}, {0x1F, 0}, {0x0F, 0}}), kTracingOpens,
                     kLeaving, u"exit"_s} +
             recordLines(u"pair"_s, 1, 32, 16, 4, 1, 2, u"1,2,255,255"_s)},
        {"single colour skips the colour page; more lit rows than rows scan 0",
         {u"--name"_s, u"mono"_s, u"--width"_s, u"16"_s, u"--data-polarity"_s, u"1"_s, u"--oe"_s,
          u"1"_s, u"--rows"_s, u"8"_s, u"--lit-rows"_s, u"16"_s, u"colorType=2"_s,
          u"channelOrder=3,2,3,0"_s},
         QStringList{kEntering, batch({{0x16, 2}, {0x0E, geometry(16, 16)}}),
                     batch({{0x1F, 0}, {0x06, 0}}), batch({{0x06, 1}}), batch({{0x07, 1}}),
                     batch({{0x07, 1}, {0x05, 1}}),
                     // every state red
                     batch({{0x0D, 1}, {0x08, 0x55}, {0x0D, 15}, {0x1F, 1}}),
                     batch({{0x0E, geometry(8, 16)}, {0x20, 1}}),
                     batch({{0x21, 1}, {0x04, 0}, {0x20, 0}, {0x1F, 0}, {0x0F, 0}}), kTracingOpens,
                     kLeaving, u"exit"_s} +
             recordLines(u"mono"_s, 2, 16, 8, 16, 1, 1, u"1,2,3,0"_s)},
        {"no device: nothing goes out, the pages still store what needs no controller",
         QStringList{u"--no-device"_s} + kFullColourAnswers,
         recordLines(u"wall"_s, 0, 64, 8, 2, 255, 255, u"1,2,3,0"_s)},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = runChain(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << toolReport(run);
        EXPECT_EQ(run.lines(), c.expected) << c.what << ": " << toolReport(run);
    }
}

TEST(LxtoolSmartChain, RefusedPageEndsTheWizard)
{
    struct Case
    {
        const char* what;
        QString option;
        QString answer;
        int sendsBefore; // of the full-colour run
        QString refusal;
    };
    const Case cases[] = {
        {"a row count above 32", u"--rows"_s, u"40"_s, 8, u"range"_s},
        {"no scan picked", u"--lit-rows"_s, u"-1"_s, 9, u"scan"_s},
        {"a lit row count the list does not hold", u"--lit-rows"_s, u"3"_s, 9, u"scan"_s},
        {"no data polarity picked", u"--data-polarity"_s, u"-1"_s, 3, u"SelectDataPolarity"_s},
        {"an empty name", u"--name"_s, QString(), 1, u"InputSmartSettingName"_s},
    };
    for (const Case& c : cases) {
        QStringList arguments = kFullColourAnswers;
        arguments[arguments.indexOf(c.option) + 1] = c.answer;
        const testsupport::ToolRun run = runChain(arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << toolReport(run);
        const QStringList expected = kFullColourSends.mid(0, c.sendsBefore) +
                                     QStringList{u"refused "_s + c.refusal, kLeaving, u"exit"_s};
        EXPECT_EQ(run.lines().mid(0, expected.size()), expected)
            << c.what << ": " << toolReport(run);
    }
    // What the refused page would have stored stays as it was.
    const testsupport::ToolRun run =
        runChain({u"--name"_s, u"wall"_s, u"--width"_s, u"64"_s, u"--data-polarity"_s, u"0"_s,
                  u"--oe"_s, u"0"_s, u"--rows"_s, u"40"_s, u"--lit-rows"_s, u"2"_s});
    EXPECT_TRUE(run.lines().contains(u"record moduleHeight 16"_s)) << toolReport(run);
}

// A click on Next takes the focus from the width field first, so the width the field corrects
// to is the one that goes on; and a record as the wizard leaves it, with 255 for the hidden colour
// lists, can be given back.
TEST(LxtoolSmartChain, NextTakesTheWidthAsCorrectedAndARecordsOwnChannelsAreTaken)
{
    for (const QString& width : {u"65"_s, u"0"_s}) {
        QStringList arguments = kFullColourAnswers;
        arguments[arguments.indexOf(u"--width"_s) + 1] = width;
        const testsupport::ToolRun run = runChain(arguments);
        EXPECT_EQ(run.exitCode, 0) << toolReport(run);
        const QStringList lines = run.lines();
        ASSERT_GE(lines.size(), 2) << toolReport(run);
        EXPECT_EQ(lines[1], batch({{0x16, 0}, {0x0E, geometry(16, 16)}})) << toolReport(run);
        EXPECT_TRUE(lines.contains(u"record moduleWidth 16"_s)) << toolReport(run);
    }

    const testsupport::ToolRun run =
        runChain({u"--name"_s, u"pair"_s, u"--width"_s, u"32"_s, u"--data-polarity"_s, u"1"_s,
                  u"--oe"_s, u"2"_s, u"--rows"_s, u"16"_s, u"--lit-rows"_s, u"4"_s,
                  u"colorType=1"_s, u"channelOrder=2,1,255,255"_s});
    EXPECT_EQ(run.exitCode, 0) << toolReport(run);
    // Green for A and red for B, repeated for C and D.
    EXPECT_TRUE(run.lines().contains(batch({{0x08, 0x66}, {0x0D, 15}, {0x1F, 1}})))
        << toolReport(run);
    EXPECT_TRUE(run.lines().contains(u"record channelOrder 2,1,255,255"_s)) << toolReport(run);
}

// A visible colour list left without a pick would send a channel byte with -1 in it.
TEST(LxtoolSmartChain, ColourChannelWithoutAPickIsRefused)
{
    QStringList arguments = kFullColourAnswers;
    arguments << u"--channels"_s << u"1,2,-1,0"_s;
    const testsupport::ToolRun run = runChain(arguments);
    EXPECT_EQ(run.exitCode, 1) << toolReport(run);
    const QStringList lines = run.lines();
    const QStringList expected = kFullColourSends.mid(0, 7) +
                                 QStringList{u"refused SelectColorChannel"_s, kLeaving, u"exit"_s};
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << toolReport(run);
    EXPECT_TRUE(lines.contains(u"record channelOrder 1,2,3,0"_s)) << toolReport(run);
}

TEST(LxtoolSmartChain, SimulatedControllerTakesTheBatchesAsSent)
{
    for (const QString& medium : {u"net"_s, u"serial"_s}) {
        testsupport::SimulatorProcess simulator(
            {u"medium=%1,model=Tarnis-137,id=SMART-1"_s.arg(medium)});
        ASSERT_TRUE(simulator.ready()) << medium.toStdString();
        QTemporaryDir folder;
        const QString config = folder.filePath(u"Comm.ini"_s);
        ASSERT_TRUE(saveCommConfig(config, simulator.commConfig()));

        const testsupport::ToolRun run =
            runChain(QStringList{u"--comm-config"_s, config, u"--device"_s, u"smart-1"_s} +
                     kFullColourAnswers);
        ASSERT_EQ(run.exitCode, 0) << medium.toStdString() << ": " << toolReport(run);
        EXPECT_EQ(run.lines().mid(0, kFullColourSends.size()), kFullColourSends);

        // Each batch arrives whole, with its count byte, in the order sent, then the exit.
        QStringList expected;
        for (const QString& sent : kFullColourSends) {
            if (sent == u"exit")
                expected << u"exit"_s;
            else
                expected << u"command %1 %2"_s.arg((sent.size() - 6) / 14).arg(sent.mid(6));
        }
        ASSERT_TRUE(simulator.waitForLine(u"smart 1 exit"_s)) << medium.toStdString();
        QStringList taken;
        for (const QString& line : simulator.lines())
            if (line.startsWith(u"smart "))
                taken << line.section(u' ', 2);
        EXPECT_EQ(taken, expected) << medium.toStdString();
    }
}

TEST(LxtoolSmartChain, UnknownControllerIsReported)
{
    testsupport::SimulatorProcess simulator({u"medium=net,model=Tarnis-137,id=SMART-1"_s});
    ASSERT_TRUE(simulator.ready());
    QTemporaryDir folder;
    const QString config = folder.filePath(u"Comm.ini"_s);
    ASSERT_TRUE(saveCommConfig(config, simulator.commConfig()));
    testsupport::loadEnglishTexts();
    const testsupport::ToolRun run = runChain(
        QStringList{u"--comm-config"_s, config, u"--device"_s, u"SMART-2"_s} + kFullColourAnswers);
    EXPECT_EQ(run.exitCode, 1) << toolReport(run);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(languageText(u"SmartControllerNotFound")))
        << toolReport(run);
    EXPECT_EQ(simulator.countLines(u"smart "_s), 0);
}

} // namespace
