#include "protocol/sequence_number.h"
#include "protocol/transfer_series.h"
#include "tests/protocol/frame_support.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using testsupport::DecodedFrame;
using testsupport::FrameWords;

constexpr std::uint16_t Identifier = 0x1C35;

// A recognisable byte pattern of `length` bytes.
QByteArray patterned(qsizetype length, int seed)
{
    QByteArray data(length, 0);
    for (qsizetype i = 0; i < length; ++i)
        data[i] = char((i * 7 + seed) % 251);
    return data;
}

QByteArray concatenatedPayloads(const QList<DecodedFrame>& frames, qsizetype from, qsizetype to)
{
    QByteArray joined;
    for (qsizetype i = from; i < to; ++i)
        joined += frames[i].payload;
    return joined;
}

quint32 bigEndian32(const QByteArray& bytes)
{
    return (quint32(quint8(bytes[0])) << 24) | (quint32(quint8(bytes[1])) << 16) |
           (quint32(quint8(bytes[2])) << 8) | quint32(quint8(bytes[3]));
}

class TransferSeriesTest : public ::testing::Test
{
    ScopedSequenceSource m_identifier{[] { return Identifier; }};
};

TEST_F(TransferSeriesTest, DataSeriesCutsTheBodyIntoBlocks)
{
    struct Case
    {
        qsizetype bodyLength;
        int blocks;
        qsizetype lastBlock;
    };
    const QByteArray header = patterned(200, 1);
    for (const Case c : {Case{2000, 2, 1000}, Case{2001, 3, 1}, Case{2, 1, 2}, Case{999, 1, 999}}) {
        const QByteArray body = patterned(c.bodyLength, 3);
        for (int dialect : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "body " << c.bodyLength << " dialect " << dialect);
            const TransferSeries series = MakeDataTransferPackets(dialect, header + body, 200);
            const QList<DecodedFrame> frames = testsupport::decodeFrames(dialect, series.frames);
            const bool zeroTail = dialect == 1 || dialect == 3;
            ASSERT_EQ(frames.size(), c.blocks + (zeroTail ? 3 : 2));
            EXPECT_EQ(series.blockCount, c.blocks);
            qint64 total = 0;
            for (const QByteArray& frame : series.frames)
                total += frame.size();
            EXPECT_EQ(series.totalBytes, total);

            std::vector<FrameWords> expected;
            if (zeroTail) {
                expected = {{8, 0, Identifier, c.blocks}, {9, 0, Identifier, 0}};
                for (int i = 1; i <= c.blocks; ++i)
                    expected.emplace_back(10, 0, Identifier, i);
                expected.emplace_back(15, 0, Identifier, c.blocks + 1);
            } else {
                expected = {{0x0F, Identifier, c.blocks, 0x2C00}, {0x0A, Identifier, 0, 0x2C00}};
                for (int i = 1; i <= c.blocks; ++i)
                    expected.emplace_back(0x0B, Identifier, i, 0x2C00);
            }
            EXPECT_EQ(testsupport::wordsOf(frames), expected);
            EXPECT_TRUE(frames[0].payload.isEmpty());
            EXPECT_EQ(frames[1].payload, header);
            EXPECT_EQ(concatenatedPayloads(frames, 2, 2 + c.blocks), body);
            EXPECT_EQ(frames[1 + c.blocks].payload.size(), c.lastBlock);
            if (zeroTail) {
                EXPECT_TRUE(frames.last().payload.isEmpty());
            }
        }
    }
}

TEST_F(TransferSeriesTest, DataSeriesRefusesWhatItCannotCarry)
{
    const QByteArray image = patterned(1201, 5);
    EXPECT_TRUE(MakeDataTransferPackets(3, image, 1200).frames.isEmpty());  // header + 1 byte
    EXPECT_EQ(MakeDataTransferPackets(3, image + "x", 1200).blockCount, 1); // header + 2 bytes
    EXPECT_TRUE(MakeDataTransferPackets(0, image, -1).frames.isEmpty());
    EXPECT_TRUE(MakeDataTransferPackets(0, {}, 0).frames.isEmpty());
    // A header too long for one frame spoils the whole series instead of leaving a gap.
    EXPECT_TRUE(MakeDataTransferPackets(0, patterned(70000, 1), 66000).frames.isEmpty());
    for (int dialect : {-1, 4}) {
        const TransferSeries series = MakeDataTransferPackets(dialect, image + "x", 200);
        EXPECT_TRUE(series.frames.isEmpty());
        EXPECT_EQ(series.totalBytes, 0);
    }
}

TEST_F(TransferSeriesTest, FileSeriesOfTheZeroTailDialects)
{
    const QByteArray partA = patterned(2500, 1);
    const QByteArray partB = patterned(1000, 2);
    for (int dialect : {1, 3}) {
        SCOPED_TRACE(dialect);
        const quint32 before = quint32(QDateTime::currentSecsSinceEpoch());
        const TransferSeries series = MakeFileTransferPackets(dialect, partA, partB, 0x25, 0x07);
        const quint32 after = quint32(QDateTime::currentSecsSinceEpoch());
        const QList<DecodedFrame> frames = testsupport::decodeFrames(dialect, series.frames);
        EXPECT_EQ(series.blockCount, 4);
        // W1 is the file type throughout; the blocks count from 0 through A and then B.
        const std::vector<FrameWords> expected = {
            {0x0B, 0, 0x25, 1}, {0x0C, 0, 0x25, 3}, {0x0D, 0, 0x25, 0}, {0x0D, 0, 0x25, 1},
            {0x0D, 0, 0x25, 2}, {0x0D, 0, 0x25, 3}, {0x10, 0, 0x25, 4}};
        ASSERT_EQ(testsupport::wordsOf(frames), expected);

        // The only little-endian number: the current UTC seconds.
        const QByteArray time = frames[0].payload;
        ASSERT_EQ(time.size(), 4);
        const quint32 seconds = quint32(quint8(time[0])) | (quint32(quint8(time[1])) << 8) |
                                (quint32(quint8(time[2])) << 16) | (quint32(quint8(time[3])) << 24);
        EXPECT_GE(seconds, before);
        EXPECT_LE(seconds, after);
        EXPECT_EQ(bigEndian32(frames[1].payload), 2500u);
        EXPECT_EQ(concatenatedPayloads(frames, 2, 6), partA + partB);
        EXPECT_TRUE(frames[6].payload.isEmpty());
    }
}

TEST_F(TransferSeriesTest, FileSeriesOfTheSequencedDialects)
{
    const QByteArray partA = patterned(2500, 1);
    const QByteArray partB = patterned(1001, 2);
    // The identifier 0x1C35 gives the key (0x5 << 4) | ((0x1C35 >> 10) & 0xF) = 0x57.
    const auto keyed = [](QByteArray data) {
        for (char& byte : data)
            byte = char(byte ^ 0x57);
        return data;
    };
    for (int dialect : {0, 2}) {
        SCOPED_TRACE(dialect);
        const TransferSeries series = MakeFileTransferPackets(dialect, partA, partB, 0x25, 0x07);
        const QList<DecodedFrame> frames = testsupport::decodeFrames(dialect, series.frames);
        EXPECT_EQ(series.blockCount, 5);
        // The blocks count from 1 through A and then B; W2 tells the parts apart.
        const std::vector<FrameWords> expected = {
            {0xEE, Identifier, 0x25, 0x0700}, {0xEC, Identifier, 3, 2}, {0xED, Identifier, 1, 0},
            {0xED, Identifier, 2, 0},         {0xED, Identifier, 3, 0}, {0xED, Identifier, 4, 1},
            {0xED, Identifier, 5, 1}};
        ASSERT_EQ(testsupport::wordsOf(frames), expected);
        EXPECT_TRUE(frames[0].payload.isEmpty());
        EXPECT_EQ(bigEndian32(frames[1].payload), 2500u);
        EXPECT_EQ(concatenatedPayloads(frames, 2, 5), keyed(partA));
        EXPECT_EQ(concatenatedPayloads(frames, 5, 7), keyed(partB));
        EXPECT_EQ(frames[6].payload.size(), 1);
    }
    EXPECT_TRUE(MakeFileTransferPackets(4, partA, partB, 0x25, 0x07).frames.isEmpty());
    EXPECT_TRUE(MakeFileTransferPackets(-1, partA, partB, 0x25, 0x07).frames.isEmpty());
}

} // namespace
