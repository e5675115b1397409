#include "calendar/festival.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testsupport::ScopedEnvironment;
using testsupport::writeFile;

FestivalRecord ownFestival(int number, const QString& name)
{
    FestivalRecord record;
    record.number = number;
    record.type = static_cast<std::int32_t>(FestivalKind::Own);
    SetFestivalName(record, name);
    record.dayType = static_cast<std::int32_t>(FestivalDayType::Gregorian);
    record.month = 6;
    record.day = 1;
    record.colour = 3;
    return record;
}

QByteArray fileOf(int records)
{
    QByteArray bytes;
    for (int i = 1; i <= records; ++i)
        bytes += EncodeFestivalRecord(ownFestival(i, QStringLiteral("节日%1").arg(i)));
    return bytes;
}

TEST(FestivalRecord, EncodesLittleEndianAtTheFixedOffsets)
{
    FestivalRecord record;
    record.number = 0x01020304;
    record.type = 1;
    SetFestivalName(record, u"春A");
    record.dayType = 1;
    record.month = 12;
    record.day = 25;
    record.colour = -2;
    const QByteArray bytes = EncodeFestivalRecord(record);
    ASSERT_EQ(bytes.size(), kFestivalRecordSize);
    EXPECT_EQ(bytes.left(12).toHex(), "040302010100000025664100");
    EXPECT_EQ(bytes.mid(12, 516), QByteArray(516, '\0'));
    EXPECT_EQ(bytes.mid(528).toHex(), "010000000c00000019000000feffffff");
    EXPECT_EQ(DecodeFestivalRecord(std::span<const char, kFestivalRecordSize>(bytes.constData(),
                                                                              kFestivalRecordSize)),
              record);
}

TEST(FestivalRecord, NamesKeepRoomForTheTerminatorAndReadWithoutOne)
{
    FestivalRecord record;
    SetFestivalName(record, QString(300, u'节'));
    EXPECT_EQ(FestivalName(record), QString(259, u'节'));
    EXPECT_EQ(record.name.back(), u'\0');

    // A stored name without a terminator is its 260 units, nothing beyond.
    QByteArray bytes = EncodeFestivalRecord(record);
    for (int i = 0; i < kFestivalNameUnits; ++i) {
        bytes[8 + 2 * i] = 'x';
        bytes[9 + 2 * i] = 0;
    }
    const FestivalRecord decoded = DecodeFestivalRecord(
        std::span<const char, kFestivalRecordSize>(bytes.constData(), kFestivalRecordSize));
    EXPECT_EQ(FestivalName(decoded), QString(260, u'x'));
}

TEST(FestivalRecord, TwentyBuiltIns)
{
    const std::vector<FestivalRecord> builtIns = BuiltInFestivals();
    ASSERT_EQ(builtIns.size(), 20u);
    EXPECT_EQ(FestivalName(builtIns[0]), QStringLiteral("春节"));
    EXPECT_EQ(builtIns[2].month, 5);
    EXPECT_EQ(builtIns[2].day, 5);
    EXPECT_EQ(builtIns[6].dayType, 0);
    EXPECT_EQ(FestivalName(builtIns[7]), QStringLiteral("元旦"));
    EXPECT_EQ(builtIns[7].dayType, 1);
    EXPECT_EQ(FestivalName(builtIns[19]), QStringLiteral("圣诞节"));
    EXPECT_EQ(FestivalName(BuiltInFestivals(true)[19]), QStringLiteral("聖誕節"));
    for (std::size_t i = 0; i < builtIns.size(); ++i) {
        EXPECT_EQ(builtIns[i].number, static_cast<int>(i + 1));
        EXPECT_EQ(builtIns[i].type, 0);
        EXPECT_EQ(builtIns[i].colour, 0);
    }
}

TEST(FestivalFile, HostileFilesReadInWholeRecords)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Every name fills all 260 units.
    QByteArray unterminated = fileOf(20);
    for (int record = 0; record < 20; ++record) {
        for (int i = 0; i < kFestivalNameUnits; ++i) {
            unterminated[record * kFestivalRecordSize + 8 + 2 * i] = 'n';
            unterminated[record * kFestivalRecordSize + 9 + 2 * i] = 0;
        }
    }
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool builtIn;
        std::size_t count;
    };
    const Case cases[] = {
        {"empty", {}, true, 20},
        {"19 records", fileOf(19), true, 20},
        {"20 records", fileOf(20), false, 20},
        {"20 and a piece", fileOf(20) + QByteArray(543, '\x7f'), false, 20},
        {"19 and a piece", fileOf(19) + QByteArray(543, '\x7f'), true, 20},
        {"10000 records", fileOf(10000), false, 10000},
        {"no terminators", unterminated, false, 20},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const FestivalList list = ReadFestivalList(path);
        EXPECT_EQ(list.builtIn, c.builtIn) << c.name;
        EXPECT_FALSE(list.capped) << c.name;
        ASSERT_EQ(list.festivals.size(), c.count) << c.name;
        if (!c.builtIn) {
            EXPECT_EQ(list.festivals.back().number, static_cast<int>(c.count)) << c.name;
        }
    }
    EXPECT_EQ(FestivalName(ReadFestivalList(folder.filePath("no terminators")).festivals[4]),
              QString(260, u'n'));
    EXPECT_TRUE(ReadFestivalList(folder.filePath("missing")).builtIn);
    EXPECT_TRUE(ReadFestivalList(folder.path()).builtIn); // a folder, not a file
    EXPECT_TRUE(ReadFestivalList({}).builtIn);
    // A named pipe or a device neither blocks the read nor reads without end.
    const QString pipe = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(ReadFestivalList(pipe).builtIn);
    EXPECT_TRUE(ReadFestivalList(QStringLiteral("/dev/zero")).builtIn);
}

TEST(FestivalFile, AHugeFileIsReadOnlyUpToTheCap)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("jieriConfig.bin"));
    const QByteArray record = EncodeFestivalRecord(ownFestival(1, QStringLiteral("x")));
    ASSERT_TRUE(writeFile(path, record.repeated(kMaxFestivalFileRecords + 3)));
    const FestivalList list = ReadFestivalList(path);
    EXPECT_TRUE(list.capped);
    EXPECT_EQ(list.festivals.size(), static_cast<std::size_t>(kMaxFestivalFileRecords));

    ASSERT_TRUE(writeFile(path, record.repeated(kMaxFestivalFileRecords)));
    EXPECT_FALSE(ReadFestivalList(path).capped);
}

TEST(FestivalFile, LiesInThePerUserDataFolder)
{
    QTemporaryDir folder;
    const ScopedEnvironment data("XDG_DATA_HOME", folder.path().toLocal8Bit());
    EXPECT_EQ(FestivalListPath(), folder.filePath(QStringLiteral("Lumexa/jieriConfig.bin")));

    const ScopedEnvironment noData("XDG_DATA_HOME", "/");
    EXPECT_TRUE(FestivalListPath().isEmpty());
}

TEST(ItemFestivals, AnItemKeepsTheFirstFiftyAndSaysWhenItCut)
{
    const FestivalList list = ParseFestivalList(fileOf(60));
    for (const std::size_t ticked :
         {std::size_t{0}, std::size_t{50}, std::size_t{51}, std::size_t{60}}) {
        const ItemFestivals item = SelectItemFestivals(std::span(list.festivals).first(ticked));
        EXPECT_EQ(item.festivals.size(), std::min<std::size_t>(ticked, 50)) << ticked;
        EXPECT_EQ(item.cut, ticked > 50) << ticked;
        if (!item.festivals.empty()) {
            EXPECT_EQ(item.festivals.back().number, static_cast<int>(item.festivals.size()));
        }
    }
}

} // namespace
