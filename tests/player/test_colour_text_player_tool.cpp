// lxtool play-colour-text: the player's frame copies of a multi-colour text block, without
// sleeping, as records of the screen's planes.

#include "tests/player/test_colour_text_player_blocks.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace colourtexttest;
using testsupport::runLxtool;

class LxtoolPlayColourText : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString writeBlock(const Bytes& bytes)
    {
        return write(
            QStringLiteral("block.bin"),
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    QString output() const { return m_dir.filePath(QStringLiteral("out.bin")); }

    QTemporaryDir m_dir;
};

// Three frames at x0 = 4, y0 = 1, w0 = 4 on a 16 x 2 two-colour screen that starts lit: frame f
// lights inner column f of both planes and darkens the rest of the area. The pause after each
// pass writes nothing.
TEST_F(LxtoolPlayColourText, WritesTheScreenAfterEveryFrameFromTheInitialPlanes)
{
    const QString block =
        writeBlock(columnFrames({.x0 = 4, .y0 = 1, .w0 = 4, .planes = 2, .pause_s = 3}, 3));
    const QString init = write(QStringLiteral("init.bin"), QByteArray(8, '\xFF'));
    const auto run =
        runLxtool({"play-colour-text", block, "--frames", "3", "--colour-type", "1", "--screen",
                   "16", "2", "--steps", "5", "--init", init, "-o", output()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray records = testsupport::readFile(output());
    ASSERT_EQ(records.size(), 5 * 8);
    for (int i = 0; i < 5; ++i) {
        const char areaByte = char(0xF0 | (0x08 >> (i % 3)));
        const QByteArray plane = QByteArray("\xFF\xFF", 2) + areaByte + QByteArray(1, char(0xFF));
        EXPECT_EQ(records.mid(i * 8, 8).toHex(), QByteArray(plane + plane).toHex())
            << "record " << i;
    }
}

TEST_F(LxtoolPlayColourText, RefusesABlockThatCannotPlayAndWritesNothing)
{
    const Bytes playable = columnFrames({.x0 = 4, .y0 = 1, .w0 = 4}, 2);
    const struct Case
    {
        const char* what;
        Bytes block;
        QStringList options;
    } cases[] = {
        {"w0 = 0", columnFrames({.w0 = 0}, 2), {"--frames", "2"}},
        {"F = 0", playable, {"--frames", "0"}},
        {"row bytes too short", columnFrames({.x0 = 7, .w0 = 2}, 2), {"--frames", "2"}},
        {"initial planes of another size",
         playable,
         {"--frames", "2", "--init", write(QStringLiteral("short.bin"), QByteArray(3, '\0'))}},
    };
    for (const Case& c : cases) {
        const auto run =
            runLxtool(QStringList{"play-colour-text", writeBlock(c.block)} + c.options +
                      QStringList{"--colour-type", "0", "--screen", "16", "2", "--steps", "4", "-o",
                                  output()});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_FALSE(QFile::exists(output())) << c.what;
    }
}

} // namespace
