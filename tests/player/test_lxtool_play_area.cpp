#include "tests/player/area_block_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace blocktest;
using testsupport::runLxtool;

class LxtoolPlayArea : public ::testing::Test
{
protected:
    QString writeBlock(const Bytes& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("block.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    QString output() const { return m_dir.filePath(QStringLiteral("out.bin")); }

    QTemporaryDir m_dir;
};

// One lit frame at x = 13, y = 1, W = 10, H = 3 moves in from the right (10 records), is cleared
// at once (1 record), and moves in again, on a 32 x 4 screen of rows of 4 bytes.
TEST_F(LxtoolPlayArea, WritesTheScreenAfterEveryDisplayAndClearStep)
{
    Header header;
    header.area = {13, 1, 10, 3};
    header.display = 1;
    header.clear = 0;
    header.dwell = 5;
    const QString block = writeBlock(
        blocktest::block(header, frame(header.area, 1, [](int, int, int) { return true; })));
    const auto run = runLxtool({"play-area", block, "--colour-type", "0", "--screen", "32", "4",
                                "--steps", "12", "-o", output()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray records = testsupport::readFile(output());
    ASSERT_EQ(records.size(), 12 * 16);
    for (int i = 0; i < 12; ++i) {
        // Lit columns after display step i: the rightmost i + 1; none after the clear.
        const int lit = i < 10 ? i + 1 : i == 10 ? 0 : 1;
        QByteArray expected(16, '\0');
        for (int r = 1; r <= 3; ++r) {
            for (int x = 23 - lit; x < 23; ++x)
                expected[r * 4 + x / 8] = char(expected[r * 4 + x / 8] | (0x80 >> (x % 8)));
        }
        EXPECT_EQ(records.mid(i * 16, 16).toHex(), expected.toHex()) << "record " << i;
    }
}

TEST_F(LxtoolPlayArea, RefusesWhatItCannotPlay)
{
    Header random;
    random.display = 200;
    Header stepless;
    stepless.display = 99;
    const struct
    {
        const char* what;
        Bytes block;
        QStringList extra;
        int exitCode;
    } cases[] = {
        {"random effects without a seed", block(random, markedFrame(random.area, 1)), {}, 2},
        {"random effects with a seed",
         block(random, markedFrame(random.area, 1)),
         {"--seed", "5"},
         0},
        {"a block under 40 bytes", Bytes(39, 0), {}, 1},
        {"a block without a step", block(stepless, markedFrame(stepless.area, 1)), {}, 1},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{"play-area",
                                                  writeBlock(c.block),
                                                  "--colour-type",
                                                  "0",
                                                  "--screen",
                                                  "16",
                                                  "8",
                                                  "--steps",
                                                  "3",
                                                  "-o",
                                                  output()} +
                                      c.extra;
        EXPECT_EQ(runLxtool(arguments).exitCode, c.exitCode) << c.what;
    }
    EXPECT_EQ(runLxtool({"play-area", "missing.bin", "--colour-type", "0", "--screen", "16", "8",
                         "--steps", "3", "-o", output()})
                  .exitCode,
              1);
    EXPECT_EQ(runLxtool({"play-area", "x.bin", "--colour-type", "3", "--screen", "16", "8",
                         "--steps", "3", "-o", output()})
                  .exitCode,
              2);
}

} // namespace
