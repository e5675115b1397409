// The festival list's logic: ticks from the item, adding and deleting own festivals, the check
// for ticked festivals on one date, and saving into the list file and the item's array.

#include "plugins/calendar/festival_list.h"

#include "tests/plugins/calendar/festival_test_support.h"
#include "tests/support/scratch_file_system.h"
#include "tests/support/test_support.h"

#include "model/settings/language_table.h"
#include "platform/small_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using FestivalCalendarItem = festivaltest::CalendarItem;
using festivaltest::FixedTexts;
using festivaltest::listFileOf;
using festivaltest::ownFestival;
using festivaltest::rowsWith;
using festivaltest::tickedNumbers;
using testsupport::readFile;
using testsupport::writeFile;

constexpr auto kLunar = FestivalDayType::Lunar;
constexpr auto kGregorian = FestivalDayType::Gregorian;

FestivalRecord withColour(FestivalRecord festival, int colour)
{
    festival.colour = colour;
    return festival;
}

TEST(FestivalTicks, ComeFromTheItemsArrayOrAllForANewItem)
{
    const std::vector<FestivalRecord> builtIns = BuiltInFestivals();
    const FestivalRecord own21 = ownFestival(21, kGregorian, 6, 1);
    struct Case
    {
        const char* name;
        std::vector<FestivalRecord> festivals;
        bool newItem;
        std::vector<int> ticked;
    };
    const Case cases[] = {
        {"a new item", {}, true, {}},
        {"festivals 2 and 21", {withColour(builtIns[1], 2), withColour(own21, 5)}, false, {2, 21}},
        // A shorter list file than the item was ticked from: numbers past it tick nothing.
        {"numbers naming no row",
         {ownFestival(22, kLunar, 1, 2), ownFestival(0, kLunar, 1, 3),
          ownFestival(-7, kLunar, 1, 4), builtIns[4]},
         false,
         {5}},
        {"no festivals", {}, false, {}},
    };
    for (const Case& c : cases) {
        FestivalCalendarItem item;
        item.setFestivals(c.festivals);
        item.params.holdsDefaults = c.newItem ? 1 : 0;
        std::vector<FestivalRow> rows = rowsWith({own21});
        TickItemFestivals(rows, item.params);
        if (c.newItem) {
            EXPECT_EQ(tickedNumbers(rows).size(), rows.size()) << c.name;
            continue;
        }
        EXPECT_EQ(tickedNumbers(rows), c.ticked) << c.name;
    }

    FestivalCalendarItem coloured;
    coloured.setFestivals({withColour(builtIns[1], 2), withColour(own21, 5)});
    std::vector<FestivalRow> rows = rowsWith({own21});
    TickItemFestivals(rows, coloured.params);
    EXPECT_EQ(rows[1].record.colour, 2);
    EXPECT_EQ(rows[20].record.colour, 5);

    // An item without an array, or a count beyond the array, reads no further than the array.
    FestivalCalendarItem noArray;
    noArray.params.holidays = nullptr;
    noArray.params.holidayCount = 3;
    TickItemFestivals(rows, noArray.params);
    EXPECT_TRUE(ItemFestivalRecords(noArray.params).empty());
    FestivalCalendarItem overCounted;
    overCounted.params.holidayCount = 1000;
    EXPECT_EQ(ItemFestivalRecords(overCounted.params).size(), std::size_t(kMaxItemFestivals));
}

TEST(FestivalRowsEdit, AddTakesTheFirstFreeNumberFromTheRowCount)
{
    std::vector<FestivalRow> rows = rowsWith({ownFestival(22, kLunar, 3, 3)});
    EXPECT_EQ(AddOwnFestival(rows), 21);
    const FestivalRecord& added = rows.back().record;
    EXPECT_EQ(added.number, 23); // 22 is taken
    EXPECT_EQ(added.type, 1);
    EXPECT_EQ(FestivalName(added), QStringLiteral("自定义节日"));
    EXPECT_EQ(added.dayType, 0);
    EXPECT_EQ(added.month, 8);
    EXPECT_EQ(added.day, 8);
    EXPECT_EQ(added.colour, 0);
    EXPECT_FALSE(rows.back().ticked);
}

// Many rows added at once (lxtool's --add) are numbered as one add after another numbers them,
// past numbers a foreign list file already uses ahead of the row count, twice or out of order.
TEST(FestivalRowsEdit, AddingManyNumbersAsAddingOneByOne)
{
    struct Case
    {
        const char* name;
        std::vector<int> ownNumbers; // after the 20 built-in rows
        int count;
        std::vector<int> added;
    };
    const Case cases[] = {
        {"none to add", {21}, 0, {}},
        {"a list numbered 1..n", {21, 22}, 3, {23, 24, 25}},
        {"a taken number ahead", {22, 24, 25, 24, 30}, 6, {26, 27, 28, 29, 31, 32}},
        {"taken twice, out of order", {28, 27, 27}, 5, {24, 25, 26, 29, 30}},
        {"numbers behind the row count", {3, 5, 0, -4}, 2, {25, 26}},
    };
    for (const Case& c : cases) {
        std::vector<FestivalRecord> own;
        for (int number : c.ownNumbers)
            own.push_back(ownFestival(number, kLunar, 1, 1));
        std::vector<FestivalRow> many = rowsWith(own);
        std::vector<FestivalRow> oneByOne = many;

        EXPECT_EQ(AddOwnFestivals(many, c.count), c.count > 0 ? int(oneByOne.size()) : -1)
            << c.name;
        for (int i = 0; i < c.count; ++i)
            AddOwnFestival(oneByOne);
        std::vector<int> added;
        for (std::size_t row = oneByOne.size() - std::size_t(c.count); row < many.size(); ++row)
            added.push_back(many[row].record.number);
        EXPECT_EQ(added, c.added) << c.name;
        ASSERT_EQ(many.size(), oneByOne.size()) << c.name;
        for (std::size_t row = 0; row < many.size(); ++row)
            EXPECT_EQ(many[row].record, oneByOne[row].record) << c.name << " row " << row;
    }
}

// A list file holds no more records than the reader takes back, so adding stops at that cap.
TEST(FestivalRowsEdit, AddingStopsAtTheListFileCap)
{
    std::vector<FestivalRow> rows = rowsWith({});
    const int builtIn = int(rows.size());
    ASSERT_EQ(AddOwnFestivals(rows, kMaxFestivalFileRecords - builtIn - 1), builtIn);
    EXPECT_EQ(AddOwnFestivals(rows, 5), kMaxFestivalFileRecords - 1);
    EXPECT_EQ(int(rows.size()), kMaxFestivalFileRecords);
    EXPECT_EQ(AddOwnFestival(rows), -1);
    EXPECT_EQ(int(rows.size()), kMaxFestivalFileRecords);
}

TEST(FestivalRowsEdit, DeleteRemovesOwnRowsOnlyAndRenumbers)
{
    std::vector<FestivalRow> rows =
        rowsWith({ownFestival(21, kLunar, 2, 1), ownFestival(22, kLunar, 2, 2),
                  ownFestival(23, kLunar, 2, 3), ownFestival(24, kLunar, 2, 4)});
    rows[23].ticked = true;

    const std::vector<int> selection = {20, 22};
    EXPECT_EQ(DeleteOwnFestivals(rows, selection), 21); // the last row, now at the end
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[20].record.number, 21);
    EXPECT_EQ(FestivalName(rows[20].record), QStringLiteral("own 22"));
    EXPECT_EQ(rows[21].record.number, 22);
    EXPECT_EQ(FestivalName(rows[21].record), QStringLiteral("own 24"));
    EXPECT_TRUE(rows[21].ticked);

    const std::vector<FestivalRow> before = rows;
    const std::vector<int> builtInsAndStrays = {0, 5, 19, -1, 99};
    EXPECT_EQ(DeleteOwnFestivals(rows, builtInsAndStrays), -1);
    EXPECT_EQ(listFileOf(rows), listFileOf(before));

    // Deleting in the middle selects the row that moved into the deleted place.
    const std::vector<int> middle = {20};
    EXPECT_EQ(DeleteOwnFestivals(rows, middle), 20);
    EXPECT_EQ(rows[20].record.number, 21);
}

TEST(FestivalSameDate, GroupsTickedFestivalsByDayTypeMonthAndDay)
{
    std::vector<FestivalRow> rows =
        rowsWith({ownFestival(21, kLunar, 1, 1), ownFestival(22, kGregorian, 1, 1),
                  ownFestival(23, kLunar, 1, 1), ownFestival(24, kGregorian, 5, 1),
                  ownFestival(25, kLunar, 5, 5)});
    for (const int row : {0, 2, 7, 12, 20, 21, 23, 24})
        rows[std::size_t(row)].ticked = true;
    // Row 22 (lunar 1/1) is not ticked and joins no group.
    const FestivalDateGroups groups = FindSameDateFestivals(rows);
    const FestivalDateGroups expected = {{0, 20}, {2, 24}, {7, 21}, {12, 23}};
    EXPECT_EQ(groups, expected);

    const FixedTexts chinese({{QStringLiteral("Festival"), {}, QStringLiteral("节日")}});
    EXPECT_EQ(SameDateLines(rows, groups, chinese),
              QStringLiteral("节日1、节日21\n节日3、节日25\n节日8、节日22\n节日13、节日24\n"));
    EXPECT_EQ(SameDateLines(rows, {{0, 20, 22}}, FixedTexts()),
              QStringLiteral("Festival1、Festival21、Festival23\n"));
}

class FestivalSave : public ::testing::Test
{
protected:
    QString listPath() const { return folder.filePath(QStringLiteral("jieriConfig.bin")); }

    QTemporaryDir folder;
    FestivalCalendarItem item;
};

TEST_F(FestivalSave, SameDateFestivalsKeepOnlyTheFirstTicked)
{
    std::vector<FestivalRow> rows = rowsWith({ownFestival(21, kLunar, 1, 1, 2)});
    rows[0].ticked = true;
    rows[20].ticked = true;
    const FestivalSaveResult result = SaveFestivalList(rows, item.params, 2, listPath());

    EXPECT_EQ(result.sameDate, (FestivalDateGroups{{0, 20}}));
    EXPECT_EQ(tickedNumbers(rows), std::vector<int>{1});
    EXPECT_EQ(result.ticked, 1);
    ASSERT_EQ(item.params.holidayCount, 1);
    EXPECT_EQ(ItemFestivalRecords(item.params).front(), rows[0].record);
    EXPECT_EQ(result.rowsWritten, 21);
    EXPECT_EQ(readFile(listPath()), listFileOf(rows));
    // The own festival stays in the list, unticked.
    EXPECT_EQ(ParseFestivalList(readFile(listPath())).festivals.back().colour, 2);
}

TEST_F(FestivalSave, ColoursTheScreenCannotShowAreSavedAsRed)
{
    struct Case
    {
        int colourType;
        int stored;
        int saved;
    };
    for (const Case& c : {Case{0, 3, 0}, Case{0, 1, 0}, Case{1, 2, 2}, Case{1, 3, 0}, Case{2, 7, 7},
                          Case{2, 8, 0}, Case{2, -1, 0}}) {
        std::vector<FestivalRow> rows = rowsWith({ownFestival(21, kLunar, 3, 3, c.stored)});
        rows[5].record.colour = c.stored; // unticked
        rows[20].ticked = true;
        SaveFestivalList(rows, item.params, c.colourType, listPath());
        const FestivalList saved = ParseFestivalList(readFile(listPath()));
        EXPECT_EQ(saved.festivals[5].colour, c.saved) << c.colourType << " " << c.stored;
        EXPECT_EQ(saved.festivals[20].colour, c.saved) << c.colourType << " " << c.stored;
        EXPECT_EQ(ItemFestivalRecords(item.params).front().colour, c.saved);
    }
}

TEST_F(FestivalSave, AnItemHoldsTheFirstFiftyTickedAfterTheCheck)
{
    std::vector<FestivalRecord> own;
    // Days 26 to 29 of every month: dates no other festival has.
    for (int number = 21; number <= 60; ++number)
        own.push_back(
            ownFestival(number, kGregorian, 1 + (number - 21) % 12, 26 + (number - 21) / 12));
    own.push_back(ownFestival(61, kLunar, 1, 1)); // same date as 春节: unticked by the check
    std::vector<FestivalRow> rows = rowsWith(own);
    for (FestivalRow& row : rows)
        row.ticked = true;
    ASSERT_EQ(rows.size(), 61u);

    const FestivalSaveResult result = SaveFestivalList(rows, item.params, 2, listPath());
    EXPECT_EQ(result.ticked, 60);
    EXPECT_EQ(result.leftOut, 10);
    ASSERT_EQ(item.params.holidayCount, 50);
    EXPECT_EQ(ItemFestivalRecords(item.params).back().number, 50);
    EXPECT_EQ(result.rowsWritten, 61);

    std::vector<FestivalRow> fits = rowsWith({});
    for (FestivalRow& row : fits)
        row.ticked = true;
    EXPECT_EQ(SaveFestivalList(fits, item.params, 2, listPath()).leftOut, 0);
    EXPECT_EQ(item.params.holidayCount, 20);
}

TEST_F(FestivalSave, AListThatCannotBeWrittenStillFillsTheItem)
{
    ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("file")), "not a folder"));
    for (const QString& path :
         {folder.filePath(QStringLiteral("file/jieriConfig.bin")), folder.path(), QString()}) {
        std::vector<FestivalRow> rows = rowsWith({});
        rows[3].ticked = true;
        const FestivalSaveResult result = SaveFestivalList(rows, item.params, 2, path);
        EXPECT_FALSE(result.written) << path.toStdString();
        EXPECT_EQ(result.rowsWritten, 0);
        ASSERT_EQ(item.params.holidayCount, 1);
        EXPECT_EQ(ItemFestivalRecords(item.params).front().number, 4);
    }
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

TEST_F(FestivalSave, TheOldListStaysWhenTheDiskRefusesTheNewOne)
{
    testsupport::ScratchFileSystem disk(qint64(1024) * 1024);
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.path() + QStringLiteral("/jieriConfig.bin");
    const QByteArray old = listFileOf(rowsWith({ownFestival(21, kLunar, 4, 4)}));
    ASSERT_TRUE(writeFile(path, old));
    ASSERT_TRUE(disk.setReadOnly(true));

    std::vector<FestivalRow> rows = rowsWith({});
    rows[0].ticked = true;
    const FestivalSaveResult result = SaveFestivalList(rows, item.params, 2, path);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.written.error.isEmpty());
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("jieriConfig.bin")});
    EXPECT_EQ(item.params.holidayCount, 1);
    ASSERT_TRUE(disk.setReadOnly(false));
}

TEST(FestivalEditTool, AListThatCannotBeWrittenStillWritesTheItem)
{
    QTemporaryDir folder;
    // The list is missing, and its folder too.
    const QString listPath = folder.filePath(QStringLiteral("missing/list"));
    const QString itemPath = folder.filePath(QStringLiteral("item.bin"));

    const testsupport::ToolRun run = testsupport::runLxtool(
        {QStringLiteral("festival-edit"), listPath, QStringLiteral("--tick"), QStringLiteral("3"),
         QStringLiteral("--language"), QStringLiteral("English"), QStringLiteral("-o"), itemPath});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = run.lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_NE(lines.first(), QStringLiteral("FestivalListNotSaved")); // a text, not the key
    EXPECT_TRUE(lines.contains(listPath));
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("item 3"), QStringLiteral("list 0")}));
    EXPECT_EQ(readFile(itemPath), EncodeFestivalRecord(BuiltInFestivals()[2]));
}

// Saving would replace a list that is there but cannot be read with the built-in one: nothing is
// edited or written.
TEST(FestivalEditTool, AListThatCannotBeReadIsRefusedAndNothingIsWritten)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString itemPath = folder.filePath(QStringLiteral("item.bin"));
    CLanguageTable english;
    english.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    english.LoadLanguage(QStringLiteral("English"));
    const QString reason = english.GetText(fileReadFaultKey(FileReadFault::NotRegular));
    for (const QString& listPath : {pipe, folder.path()}) {
        SCOPED_TRACE(listPath.toStdString());
        const testsupport::ToolRun run = testsupport::runLxtool(
            {QStringLiteral("festival-edit"), listPath, QStringLiteral("--add"),
             QStringLiteral("1"), QStringLiteral("--tick"), QStringLiteral("all"),
             QStringLiteral("-o"), itemPath});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(listPath + QStringLiteral(": ") + reason))
            << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(itemPath));
    }
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pipe")});
}

} // namespace
