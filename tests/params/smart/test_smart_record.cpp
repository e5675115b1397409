// The Smart settings record, its parameter block (written, read back, keyed), the refresh rate,
// the live commands and their batches.

#include "params/smart/smart_commands.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The header of a fresh record, written out byte by byte, with `key` (hex, little-endian).
QByteArray freshHeader(const char* keyHex = "00000000")
{
    return QByteArray::fromHex(QByteArray("0600ffff01") + "39000000" + "0010" + "0010" + "10" +
                               keyHex + "00040000") +
           QByteArray(26, ' ');
}

TEST(SmartRecord, PointsAreNumberedInTheOrderAdded)
{
    CSmartSettings record;
    EXPECT_EQ(record.GetPoint(0), kNoSmartPoint);
    record.AddPoint(2, 5);
    record.AddPoint(0, 1);
    EXPECT_EQ(record.GetPoint(0), (SmartPoint{2, 5}));
    EXPECT_EQ(record.GetPoint(1), (SmartPoint{0, 1}));
    EXPECT_EQ(record.GetPoint(2), kNoSmartPoint);
    EXPECT_EQ(record.GetPoint(-1), kNoSmartPoint);
    EXPECT_EQ(&record.GetPoint(7), &kNoSmartPoint) << "one shared answer";
    record.RemoveLastPoint();
    EXPECT_EQ(record.pointCount(), 1u);
    EXPECT_EQ(record.GetPoint(1), kNoSmartPoint);
    record.ClearPoints();
    record.RemoveLastPoint();
    EXPECT_EQ(record.pointCount(), 0u);
}

TEST(SmartBlock, FreshRecordWritesTheKnownHeader)
{
    EXPECT_EQ(SmartBlockHeader(CSmartSettings(), 0x01020304).toHex(),
              freshHeader("04030201").toHex());
}

TEST(SmartBlock, TwoChannelColourTypesRepeatTheFirstTwoChannels)
{
    struct Case
    {
        std::uint8_t colorType;
        std::uint8_t word;
    };
    // Channels 2, 3, 1, 0: full colour keeps all four; double and single repeat 2 and 3.
    for (const Case& c : {Case{0, 0x1E}, Case{1, 0xEE}, Case{2, 0xEE}}) {
        CSmartSettings record;
        record.colorType = c.colorType;
        const std::uint8_t order[4] = {2, 3, 1, 0};
        std::copy(std::begin(order), std::end(order), record.channelOrder);
        const QByteArray header = SmartBlockHeader(record, 0);
        EXPECT_EQ(std::uint8_t(header[5]), c.word) << int(c.colorType);
        EXPECT_EQ(header.mid(6, 3), QByteArray(3, '\0'));
    }
}

TEST(SmartBlock, ReadingBackTakesWhatWasWritten)
{
    CSmartSettings written;
    written.clockIndex = 12;
    written.colorType = 0;
    written.dataPolarity = 1;
    written.oePolarity = 0;
    written.use138 = 0;
    const std::uint8_t order[4] = {3, 1, 2, 0};
    std::copy(std::begin(order), std::end(order), written.channelOrder);
    written.moduleHeight = 32;
    written.moduleWidth = 64;
    written.litRows = 4;
    written.lineCycles = 4096;

    CSmartSettings read;
    ASSERT_TRUE(ApplyParameterBlock(read, SmartBlockHeader(written, 1031)));
    EXPECT_EQ(read.clockIndex, 12);
    EXPECT_EQ(read.dataPolarity, 1);
    EXPECT_EQ(read.oePolarity, 0);
    EXPECT_EQ(read.use138, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read.channelOrder), 4),
              QByteArray::fromHex("03010200"));
    EXPECT_EQ(read.moduleHeight, 32);
    EXPECT_EQ(read.moduleWidth, 64);
    EXPECT_EQ(read.litRows, 4);
    EXPECT_EQ(read.lineCycles, 4096);
    EXPECT_EQ(SmartBlockKey(SmartBlockHeader(written, 1031)), 1031);
}

TEST(SmartBlock, NotGivenBytesAndShortBlocksLeaveTheRecord)
{
    CSmartSettings changed;
    changed.clockIndex = 3;
    changed.colorType = 2;
    changed.dataPolarity = 1;
    changed.oePolarity = 1;
    changed.use138 = 0;
    changed.moduleHeight = 8;
    changed.moduleWidth = 40;
    changed.litRows = 2;
    changed.lineCycles = 2048;
    changed.channelOrder[0] = 3;

    // 47 bytes: nothing at all.
    CSmartSettings record = changed;
    EXPECT_FALSE(ApplyParameterBlock(record, QByteArray(47, '\0')));
    EXPECT_EQ(SmartBlockHeader(record, 0), SmartBlockHeader(changed, 0));

    // 0xFF in bytes 0-4, 13 and 18: every field kept.
    QByteArray block(48, char(0xFF));
    EXPECT_TRUE(ApplyParameterBlock(record, block));
    EXPECT_EQ(SmartBlockHeader(record, 0), SmartBlockHeader(changed, 0));

    // Scan 0: height and width taken, the lit rows kept.
    block = freshHeader();
    block[9] = 0x01; // height 0x0100
    block[10] = 0;
    block[13] = 0;
    EXPECT_TRUE(ApplyParameterBlock(record, block));
    EXPECT_EQ(record.moduleHeight, 256);
    EXPECT_EQ(record.moduleWidth, 16);
    EXPECT_EQ(record.litRows, 2);
}

TEST(SmartBlock, UnknownLineCyclesBecome1024)
{
    // -1 begins with 0xFF: not given, the record's value stays.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {3000, 1024}, {0, 1024}, {8192, 8192}, {-1, 2048}};
    for (const auto& [cycles, kept] : cases) {
        QByteArray block = freshHeader();
        qToLittleEndian<qint32>(cycles, block.data() + 18);
        CSmartSettings record;
        record.lineCycles = 2048;
        ASSERT_TRUE(ApplyParameterBlock(record, block));
        EXPECT_EQ(record.lineCycles, kept) << cycles;
    }
}

TEST(SmartBlock, UntrustedGeometryIsKeptButNotTraced)
{
    QByteArray block = freshHeader();
    block.replace(9, 4, QByteArray::fromHex("ffffffff"));
    block[13] = 1;
    CSmartSettings record;
    ASSERT_TRUE(ApplyParameterBlock(record, block));
    EXPECT_EQ(record.moduleHeight, 65535);
    EXPECT_EQ(record.moduleWidth, 65535);
    EXPECT_EQ(record.litRows, 65535);
    EXPECT_FALSE(TracingGeometryAccepted(record));

    struct Case
    {
        std::uint16_t width;
        std::uint16_t height;
        bool accepted;
    };
    for (const Case& c : {Case{64, 32, true}, Case{1, 1, true}, Case{65, 32, false},
                          Case{64, 33, false}, Case{0, 16, false}, Case{16, 0, false}}) {
        record.moduleWidth = c.width;
        record.moduleHeight = c.height;
        EXPECT_EQ(TracingGeometryAccepted(record), c.accepted) << c.width << 'x' << c.height;
    }
}

TEST(SmartBlock, ScanZeroWhenNoWholeRowGroupFits)
{
    struct Case
    {
        std::uint16_t height;
        std::uint16_t litRows;
        int scan;
        std::int64_t group; // on a 16-wide module
    };
    for (const Case& c :
         {Case{16, 1, 16, 16}, Case{16, 4, 4, 64}, Case{8, 16, 0, 128}, Case{16, 0, 0, 256}}) {
        CSmartSettings record;
        record.moduleHeight = c.height;
        record.litRows = c.litRows;
        EXPECT_EQ(SmartScan(record), c.scan) << c.height << '/' << c.litRows;
        EXPECT_EQ(TracingGroupSize(record), c.group) << c.height << '/' << c.litRows;
        EXPECT_EQ(std::uint8_t(SmartBlockHeader(record, 0)[13]), c.scan);
        if (c.scan == 0) {
            EXPECT_EQ(ComputeRefreshRate(record), 0u);
        }
    }
}

// A module from an untrusted block can be taller than one byte's scan: 0xFF would read back as
// "not given" (losing the size) and 300 would wrap to 44. Such a scan is written as 0, which
// keeps the size and the reader's lit rows.
TEST(SmartBlock, ScanThatDoesNotFitItsByteIsWrittenAsZero)
{
    for (const std::uint16_t height : {std::uint16_t(255), std::uint16_t(300)}) {
        CSmartSettings written;
        written.moduleHeight = height;
        written.litRows = 1;
        const QByteArray header = SmartBlockHeader(written, 0);
        EXPECT_EQ(std::uint8_t(header[13]), 0) << height;
        CSmartSettings read;
        ASSERT_TRUE(ApplyParameterBlock(read, header));
        EXPECT_EQ(read.moduleHeight, height);
        EXPECT_EQ(read.litRows, 1);
    }
}

TEST(SmartBlock, RefreshRate)
{
    struct Case
    {
        const char* what;
        std::uint8_t clockIndex;
        std::int32_t lineCycles;
        std::uint16_t height;
        std::uint16_t litRows;
        std::uint32_t rate;
    };
    const Case cases[] = {
        // 1e9 / (80 x 1024 x 16 / 16 + 1000) / 16
        {"fresh record", 6, 1024, 16, 1, 753},
        // scan 5: 1e9 / (32 x (2048 / 20 x 24) x 10 / 5 + 1000) / 5 = 1e9 / 157576 / 5
        {"five-row scan", 0, 2048, 10, 2, 1268},
        // the lit rows' floor: 1e9 / (320 x 16 x 32 + 1000) / 1, as 320 x 1 x 16 / 1 is less
        {"floor of the lit rows", 15, 1, 16, 16, 6066},
        // 320 x 8192 x 1640 wraps in 32 bits to 4194304, which would give 238 Hz
        {"no wrap", 15, 8192, 1640, 1640, 0},
        {"clock index past the list", 16, 1024, 16, 1, 0},
        {"clock index from a block", 0xFE, 1024, 16, 1, 0},
    };
    for (const Case& c : cases) {
        CSmartSettings record;
        record.clockIndex = c.clockIndex;
        record.lineCycles = c.lineCycles;
        record.moduleHeight = c.height;
        record.litRows = c.litRows;
        EXPECT_EQ(ComputeRefreshRate(record), c.rate) << c.what;
    }
}

// Settings files in temporary folders, as the Smart settings page lists them.
class SmartKeys : public ::testing::Test
{
protected:
    void save(std::int32_t key, int location)
    {
        QByteArray payload = freshHeader();
        qToLittleEndian<qint32>(key, payload.data() + 14);
        ASSERT_TRUE(list.SaveNew(payload, u"n"_s, key, location).saved) << key;
    }

    QTemporaryDir app;
    QTemporaryDir user;
    CSmartFileList list{app.path(), user.path()};
};

TEST_F(SmartKeys, NewKeyFollowsTheLargestOfItsLocation)
{
    EXPECT_EQ(NewSettingsKey(list, kFpgaUserFolder), 1025);
    EXPECT_EQ(NewSettingsKey(list, kFpgaProgramFolder), 1);
    save(1025, kFpgaUserFolder);
    save(1030, kFpgaUserFolder);
    save(1, kFpgaProgramFolder);
    save(2, kFpgaProgramFolder);
    EXPECT_EQ(NewSettingsKey(list, kFpgaUserFolder), 1031);
    EXPECT_EQ(NewSettingsKey(list, kFpgaProgramFolder), 3);
}

TEST_F(SmartKeys, BuiltBlockCarriesItsKeyAndThePointTable)
{
    save(1030, kFpgaUserFolder);
    CSmartSettings record;
    record.moduleHeight = 2;
    record.moduleWidth = 3;
    SmartGridNumbers grid(2, 3);
    grid.at(0, 1) = 1;
    grid.at(0, 3) = 2;
    grid.at(1, 2) = 300;
    const QByteArray block = BuildParameterBlock(record, grid, list);
    EXPECT_EQ(record.settingsKey, 1031);
    EXPECT_EQ(SmartBlockKey(block), 1031);
    ASSERT_EQ(block.size(), 48 + 6 * 4);
    EXPECT_EQ(block.left(48), SmartBlockHeader(record, 1031));
    // (cell << 16) | (number - 1); an empty cell's number 0 leaves 0xFFFF.
    const std::vector<quint32> expected = {0x00000000, 0x0001FFFF, 0x00020001,
                                           0x0003FFFF, 0x0004012B, 0x0005FFFF};
    for (size_t cell = 0; cell < expected.size(); ++cell)
        EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 48 + 4 * cell), expected[cell])
            << cell;
}

TEST(SmartBlock, GridCellTextsReadAsDecimalNumbers)
{
    const std::pair<QString, std::int32_t> cases[] = {
        {u"12"_s, 12}, {u""_s, 0}, {u" 7 "_s, 7}, {u"x"_s, 0}, {u"9a"_s, 9}, {u"\u0663"_s, 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SmartCellNumber(text), number) << qPrintable(text);
}

TEST(SmartCommands, SevenBytesFramedByA5)
{
    EXPECT_EQ(MakeSmartCommand(0x0F, 3).toHex(), "a50f03000000a5");
    EXPECT_EQ(MakeSmartCommand(0x10, 0x0004012B).toHex(), "a5102b010400a5");
}

TEST(SmartCommands, BatchesLeaveWhenOver900Bytes)
{
    for (const int commands : {128, 129, 130, 259}) {
        std::vector<qsizetype> sent;
        SmartCommandBatch batch([&](const QByteArray& bytes) { sent.push_back(bytes.size()); });
        for (int i = 0; i < commands; ++i)
            batch.Append(0x0F, std::uint32_t(i));
        batch.Flush();
        batch.Flush();
        std::vector<qsizetype> expected;
        for (int left = commands; left > 0; left -= 129)
            expected.push_back(7 * std::min(left, 129));
        EXPECT_EQ(sent, expected) << commands;
    }
}

TEST(SmartCommands, BatchKeepsTheOrderOfItsCommands)
{
    QByteArray sent;
    SmartCommandBatch batch([&](const QByteArray& bytes) { sent += bytes; });
    batch.Append(0x1F, 1);
    batch.Append(0x04, 16);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(batch.pending().size(), 14);
    batch.Flush();
    EXPECT_EQ(sent, MakeSmartCommand(0x1F, 1) + MakeSmartCommand(0x04, 16));
}

} // namespace
