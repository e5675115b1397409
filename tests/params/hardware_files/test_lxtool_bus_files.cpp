// The bus-file commands of the developer tool, on the shipped boards and the broken fixtures.

#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::dataFile;
using testsupport::runLxtool;

const QString kShippedBoard =
    QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/BusFile/Bus-1-P10-red.xml");

TEST(LxtoolBusFiles, BusFilePrintsTheStoresReading)
{
    const testsupport::ToolRun run = runLxtool({u"bus-file"_s, kShippedBoard});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(),
              (QStringList{u"valid 1"_s, u"cUser138 1"_s, u"cColor 0"_s, u"cScanFrequency 8"_s,
                           u"cLineBlanking 50"_s, u"cLatchPolarity 0"_s, u"cOEPolarity 1"_s,
                           u"cWidth 32"_s, u"cHeight 16"_s, u"cScanMode 5"_s, u"cDataMirror 0"_s,
                           u"cDataPolarity 0"_s, u"wstrImageName P10-red.png"_s,
                           u"wstrBusName P10-red"_s, u"ID 1"_s}));

    const testsupport::ToolRun wide =
        runLxtool({u"bus-file"_s, dataFile(u"bus-broken/width-300.xml"_s)});
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_TRUE(wide.lines().contains(u"cWidth 44"_s));

    const testsupport::ToolRun unmarked =
        runLxtool({u"bus-file"_s, dataFile(u"bus-broken/no-end-mark.xml"_s)});
    EXPECT_EQ(unmarked.exitCode, 1);
    EXPECT_EQ(unmarked.lines().value(0), u"valid 0"_s);

    for (const char* broken : {"cut-off.xml", "empty.xml", "not-utf8.xml", "missing.xml"}) {
        const testsupport::ToolRun run =
            runLxtool({u"bus-file"_s, dataFile(u"bus-broken/"_s + QLatin1String(broken))});
        EXPECT_EQ(run.exitCode, 1) << broken;
        EXPECT_EQ(run.lines(), QStringList{u"unreadable"_s}) << broken;
    }
}

TEST(LxtoolBusFiles, UnitBoardPrintsWholeNumbersAndWhetherTheWizardListsIt)
{
    const testsupport::ToolRun wide =
        runLxtool({u"unit-board"_s, dataFile(u"bus-broken/width-300.xml"_s)});
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_EQ(wide.lines().value(0), u"read 1"_s);
    EXPECT_TRUE(wide.lines().contains(u"cWidth 300"_s));
    EXPECT_EQ(wide.lines().size(), 16);
    EXPECT_EQ(wide.lines().back(), u"listed 0"_s);

    EXPECT_EQ(runLxtool({u"unit-board"_s, kShippedBoard}).lines().back(), u"listed 1"_s);
    const testsupport::ToolRun unread =
        runLxtool({u"unit-board"_s, dataFile(u"bus-broken/no-latch-polarity.xml"_s)});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.lines().value(0), u"read 0"_s);
}

TEST(LxtoolBusFiles, BusStoreListsAndSavesTheRenumberedStore)
{
    QTemporaryDir app;
    QTemporaryDir user;
    ASSERT_TRUE(QDir(app.path()).mkdir(u"BusFile"_s) && QDir(user.path()).mkdir(u"BusFile"_s));
    ASSERT_TRUE(QFile::copy(kShippedBoard, app.path() + u"/BusFile/Bus-1-P10-red.xml"_s));
    ASSERT_TRUE(QFile::copy(kShippedBoard, user.path() + u"/BusFile/mine.xml"_s));

    const QStringList expected = {u"0 1 Bus-1-P10-red.xml"_s, u"1 1025 mine.xml"_s};
    const testsupport::ToolRun listed = runLxtool({u"bus-store"_s, app.path(), user.path()});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.lines(), expected);
    EXPECT_TRUE(testsupport::readFile(user.path() + u"/BusFile/mine.xml"_s).contains("<ID>1</ID>"));

    EXPECT_EQ(runLxtool({u"bus-store"_s, app.path(), user.path(), u"--save"_s}).exitCode, 0);
    EXPECT_TRUE(
        testsupport::readFile(user.path() + u"/BusFile/mine.xml"_s).contains("<ID>1025</ID>"));
    EXPECT_EQ(runLxtool({u"bus-store"_s, app.path()}).exitCode, 2);
}

TEST(LxtoolBusFiles, FitSizePrintsWhatTheBasicPageShows)
{
    const testsupport::ToolRun run =
        runLxtool({u"fit-size"_s, u"--card-type"_s, u"0"_s, u"--width"_s, u"1280"_s, u"--height"_s,
                   u"64"_s, u"--unit"_s, u"16x8"_s, u"--color"_s, u"2"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(),
              QStringList{u"width 208 height 64 across 13 down 8 boards 104 points 13312"_s});
    EXPECT_EQ(runLxtool({u"fit-size"_s, u"--card-type"_s, u"6"_s, u"--width"_s, u"-1"_s,
                         u"--height"_s, u"32"_s, u"--unit"_s, u"32x16"_s, u"--use-bg"_s, u"1"_s})
                  .lines(),
              QStringList{u"width 256 height 32 across 8 down 2 boards 16 points 8192"_s});
    for (const QString& unit : {u"0x8"_s, u"16"_s, u"axb"_s})
        EXPECT_EQ(runLxtool({u"fit-size"_s, u"--card-type"_s, u"6"_s, u"--width"_s, u"64"_s,
                             u"--height"_s, u"32"_s, u"--unit"_s, unit})
                      .exitCode,
                  2)
            << unit.toStdString();
}

} // namespace
