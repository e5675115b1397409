// `lxtool smart-block` and `lxtool smart-apply` against a reference written here, byte by byte.

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Header
{
    int clock = 6;
    int colour = 0;
    int dataPolarity = 255;
    int oePolarity = 255;
    int use138 = 1;
    int channels[4] = {1, 2, 3, 0};
    int height = 16;
    int width = 16;
    int litRows = 1;
    std::uint32_t key = 0;
    std::uint32_t cycles = 1024;
};

// The 48 bytes as the controller reads them.
QByteArray reference(const Header& h)
{
    QByteArray bytes;
    for (int value : {h.clock, h.colour, h.dataPolarity, h.oePolarity, h.use138})
        bytes.append(char(value));
    const bool twoChannels = h.colour == 1 || h.colour == 2;
    const int c2 = twoChannels ? h.channels[0] : h.channels[2];
    const int c3 = twoChannels ? h.channels[1] : h.channels[3];
    bytes.append(char(h.channels[0] | h.channels[1] << 2 | c2 << 4 | c3 << 6));
    bytes.append(3, '\0');
    bytes.append(char(h.height >> 8)).append(char(h.height));
    bytes.append(char(h.width >> 8)).append(char(h.width));
    bytes.append(char(h.litRows == 0 ? 0 : h.height / h.litRows));
    for (std::uint32_t word : {h.key, h.cycles})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char(word >> shift));
    return bytes + QByteArray(26, ' ');
}

TEST(SmartLxtool, BlockHeaderOfFreshAndChangedRecords)
{
    testsupport::ToolRun run = testsupport::runLxtool({u"smart-block"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(), QStringList{QString::fromLatin1(reference({}).toHex())});

    const Header h{.clock = 10,
                   .colour = 1,
                   .dataPolarity = 1,
                   .oePolarity = 0,
                   .use138 = 0,
                   .channels = {2, 3, 1, 0},
                   .height = 32,
                   .width = 64,
                   .litRows = 2,
                   .key = 1031,
                   .cycles = 2048};
    run = testsupport::runLxtool(
        {u"smart-block"_s, u"clockIndex=10"_s, u"colorType=1"_s, u"dataPolarity=1"_s,
         u"oePolarity=0"_s, u"use138=0"_s, u"channelOrder=2,3,1,0"_s, u"moduleHeight=32"_s,
         u"moduleWidth=64"_s, u"litRows=2"_s, u"key=1031"_s, u"lineCycles=2048"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(), QStringList{QString::fromLatin1(reference(h).toHex())});

    for (const QString& wrong : {u"colour=1"_s, u"moduleWidth=65536"_s, u"channelOrder=1,2,256,0"_s,
                                 u"channelOrder=1,2,3"_s, u"litRows"_s})
        EXPECT_EQ(testsupport::runLxtool({u"smart-block"_s, wrong}).exitCode, 2)
            << qPrintable(wrong);
}

class SmartApply : public ::testing::Test
{
protected:
    testsupport::ToolRun apply(const QByteArray& bytes)
    {
        const QString path = folder.filePath(u"block.bin"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return testsupport::runLxtool({u"smart-apply"_s, path});
    }

    QTemporaryDir folder;
};

TEST_F(SmartApply, PrintsTheRecordTheBlockMakes)
{
    // Scan 5: 2048 cycles count as 2048 / 20 x 24.
    const Header h{.clock = 0,
                   .colour = 2,
                   .dataPolarity = 1,
                   .oePolarity = 0,
                   .use138 = 0,
                   .channels = {3, 2, 3, 0},
                   .height = 10,
                   .width = 20,
                   .litRows = 2,
                   .key = 0xFFFFFFFE,
                   .cycles = 2048};
    const QByteArray block = reference(h) + QByteArray(800, 'p');
    const testsupport::ToolRun run = apply(block);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::int64_t total =
        std::max<std::int64_t>(32LL * (2048 / 20 * 24) * 10 / 5, 32 * 2 * 32);
    const int rate = int(1e9 / double(total + 1000) / 5);
    // Colour type 2 writes channels 0 and 1 twice: 3, 2, 3, 2.
    EXPECT_EQ(run.lines(), (QStringList{u"clockIndex 0"_s, u"colorType 2"_s, u"dataPolarity 1"_s,
                                        u"oePolarity 0"_s, u"use138 0"_s, u"channelOrder 3,2,3,2"_s,
                                        u"moduleHeight 10"_s, u"moduleWidth 20"_s, u"litRows 2"_s,
                                        u"lineCycles 2048"_s, u"key 4294967294"_s,
                                        u"rate %1"_s.arg(rate), u"tracing 1"_s}));
}

TEST_F(SmartApply, UntrustedGeometryAndShortBlocks)
{
    // Scan 1 of 65535 rows.
    const Header h{.height = 0xFFFF, .width = 0xFFFF, .litRows = 0xFFFF};
    const testsupport::ToolRun run = apply(reference(h));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.lines();
    EXPECT_TRUE(lines.contains(u"moduleHeight 65535"_s)) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(u"litRows 65535"_s));
    EXPECT_TRUE(lines.contains(u"rate 0"_s));
    EXPECT_EQ(lines.last(), u"tracing 0"_s);

    const testsupport::ToolRun shortRun = apply(reference({}).left(47));
    EXPECT_EQ(shortRun.exitCode, 1);
    EXPECT_EQ(shortRun.lines(), QStringList{u"ignored"_s});
}

} // namespace
