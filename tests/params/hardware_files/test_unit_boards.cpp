// The wizard's unit boards: the lenient reader, the boards it lists, their pictures, and the
// boards and language lists the program ships.

#include "model/settings/language_table.h"
#include "params/hardware_files/bus_store.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/hardware_files/unit_board_info.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

using testsupport::dataFile;
using testsupport::writeFile;

const QString kResources = QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources");

TEST(UnitBoard, ReadsBrokenBusFilesAsTheWizardDoes)
{
    struct Case
    {
        const char* file;
        bool loads; // the XML loads: the record names its file
        int read;
        int width;
        bool listed;
    };
    const Case cases[] = {
        {"no-end-mark.xml", true, 1, 32, true},
        {"other-top.xml", true, 1, 32, true},
        {"width-300.xml", true, 1, 300, false},
        {"zero-width.xml", true, 1, 0, false},
        {"no-latch-polarity.xml", true, 0, 32, false},
        {"cut-off.xml", false, 0, 0, false},
        {"empty.xml", false, 0, 0, false},
        {"not-utf8.xml", false, 0, 0, false},
        {"two-roots.xml", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dataFile(u"bus-broken/"_s + QLatin1String(c.file));
        UnitBoardInfo board;
        EXPECT_EQ(ReadUnitBoardXml(path, board), c.read);
        EXPECT_EQ(board.cWidth, c.width);
        EXPECT_EQ(c.read && IsUnitBoardListed(board), c.listed);
        EXPECT_EQ(board.wstrPath, c.loads ? path : QString());
    }
}

TEST(UnitBoard, TakesTheFirstOfTwoElementsAndLeavesMissingOnesAsTheyWere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"board.xml"_s);
    ASSERT_TRUE(writeFile(path, "<board><cWidth>8</cWidth><cWidth>16</cWidth><cheight>9</cheight>"
                                "<cLatchPolarity>x</cLatchPolarity><ID>4294967295</ID>"
                                "<wstrBusName>B</wstrBusName></board>"));
    UnitBoardInfo board;
    board.cHeight = 77;
    board.cColor = 2;
    EXPECT_EQ(ReadUnitBoardXml(path, board), 1);
    EXPECT_EQ(board.cWidth, 8);
    EXPECT_EQ(board.cHeight, 77); // names are compared exactly
    EXPECT_EQ(board.cColor, 2);
    EXPECT_EQ(board.cLatchPolarity, 0);
    EXPECT_EQ(board.ID, -1);
    EXPECT_EQ(board.wstrBusName, u"B"_s);

    UnitBoardInfo untouched;
    untouched.cWidth = 5;
    EXPECT_EQ(ReadUnitBoardXml(folder.filePath(u"missing.xml"_s), untouched), 0);
    EXPECT_EQ(untouched.cWidth, 5);
    EXPECT_TRUE(untouched.wstrPath.isEmpty());
}

TEST(UnitBoard, ListsSidesFromOneTo255Only)
{
    const std::pair<int, bool> sides[] = {
        {0, false}, {1, true}, {255, true}, {256, false}, {-8, false}};
    for (const auto& [side, listed] : sides) {
        UnitBoardInfo wide;
        wide.cWidth = side;
        wide.cHeight = 8;
        UnitBoardInfo high;
        high.cWidth = 8;
        high.cHeight = side;
        EXPECT_EQ(IsUnitBoardListed(wide), listed) << side;
        EXPECT_EQ(IsUnitBoardListed(high), listed) << side;
    }
}

TEST(UnitBoard, FindsPicturesOnlyWhereSomethingExists)
{
    QTemporaryDir app;
    ASSERT_TRUE(QDir(app.path()).mkpath(u"BusFile/BusImage"_s));
    const QString picture = app.path() + u"/BusFile/BusImage/a.png"_s;
    ASSERT_TRUE(writeFile(picture, "png"));
    UnitBoardInfo board;
    board.wstrImageName = u"a.png"_s;
    EXPECT_EQ(GetBusImagePath(board, app.path()), picture);
    board.wstrImageName = u"b.png"_s;
    EXPECT_EQ(GetBusImagePath(board, app.path()), QString());
    // An empty name names the picture folder itself.
    board.wstrImageName.clear();
    EXPECT_EQ(GetBusImagePath(board, app.path()), app.path() + u"/BusFile/BusImage/"_s);
}

TEST(UnitBoard, TheWizardsListWalksSubfoldersAfterTheirFolderAndLeavesUnfitBoardsOut)
{
    QTemporaryDir folder;
    const QByteArray board = "<root><cLatchPolarity>0</cLatchPolarity><cWidth>16</cWidth>"
                             "<cHeight>8</cHeight></root>";
    const QByteArray zeroWide =
        "<root><cLatchPolarity>0</cLatchPolarity><cHeight>8</cHeight></root>";
    const QStringList files = {u"b/z.xml"_s, u"b/a/y.xml"_s,  u"a/x.XML"_s,
                               u"top.xml"_s, u"b/zero.xml"_s, u"b/notes.txt"_s};
    for (const QString& file : files) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(writeFile(folder.filePath(file), file.contains(u"zero") ? zeroWide : board));
    }
    ASSERT_TRUE(QFile::link(folder.filePath(u"b"_s), folder.filePath(u"b/a/loop"_s)));

    QStringList found;
    for (const UnitBoardInfo& info : LoadUnitBoards(folder.path()))
        found.append(QDir(folder.path()).relativeFilePath(info.wstrPath));
    EXPECT_EQ(found, (QStringList{u"top.xml"_s, u"a/x.XML"_s, u"b/z.xml"_s, u"b/a/y.xml"_s}));
    EXPECT_TRUE(LoadUnitBoards(folder.filePath(u"missing"_s)).empty());
}

// The boards the program ships: each is read by both readers and listed, the preset buttons find
// theirs, each has its picture and a name, and start-up deletes none of them.
TEST(ShippedUnitBoards, AreListedWithPicturesNamesAndPresets)
{
    const QString busFolder = kResources + u"/BusFile"_s;
    for (int obsolete = 0; obsolete <= 5; ++obsolete)
        EXPECT_FALSE(QFileInfo::exists(busFolder + u"/Bus-%1.xml"_s.arg(obsolete)));

    const std::vector<UnitBoardInfo> boards = LoadUnitBoards(busFolder);
    ASSERT_GE(boards.size(), 6u);
    CBusStore store;
    store.LoadFolder(busFolder, 0);
    EXPECT_EQ(store.buses().size(), boards.size());

    CLanguageTable table;
    table.ScanLanguageFolder(kResources + u"/language"_s);
    std::set<int> ids;
    for (const UnitBoardInfo& board : boards) {
        SCOPED_TRACE(board.wstrPath.toStdString());
        EXPECT_TRUE(ids.insert(board.ID).second);
        EXPECT_FALSE(GetBusImagePath(board, kResources).isEmpty());
        EXPECT_TRUE(QImage(GetBusImagePath(board, kResources)).width() > 0);
    }
    for (const UnitBoardPreset& preset : unitBoardPresets())
        EXPECT_TRUE(ids.count(preset.unitId)) << preset.unitId;
    for (const char16_t* language : {u"English", u"\u7b80\u4f53\u4e2d\u6587"}) {
        SCOPED_TRACE(QString::fromUtf16(language).toStdString());
        ASSERT_FALSE(table.LoadLanguage(QString::fromUtf16(language)).isEmpty());
        const QList<LanguageTextEntry> names = table.GetTextList(u"SystemBusName");
        // The wizard offers a board only when the list has an entry at its ID.
        EXPECT_GT(names.size(), *ids.rbegin());
        const QList<LanguageTextEntry> frequencies = table.GetTextList(u"frequency");
        ASSERT_EQ(frequencies.size(), 9);
        EXPECT_EQ(frequencies[8].text, u"200HZ"_s);
    }
}

} // namespace
