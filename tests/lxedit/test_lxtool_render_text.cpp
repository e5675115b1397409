#include "tests/lxedit/render_test_support.h"

#include "lxedit/rtf/rtf_reader.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::runLxtool;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tool renders a file as the library renders its text: all pages, wrapped unless moving
// across.
TEST(LxtoolRenderText, WritesThePlanesTheRendererDraws)
{
    rendertest::loadProgramFonts();
    QTemporaryDir folder;
    const QString input = folder.filePath("text.rtf");
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}{\\colortbl;\\red0\\green255\\blue0;}"
        "\\f0\\fs16 Hello \\cf1 green\\cf0  world\\par\\qc second}";
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    const RichDocument document = readRtf(rtf).document;

    struct Case
    {
        const char* layout;
        int continuousMode;
        std::uint8_t multiLine;
    };
    for (const Case& c : {Case{"3,0,20,9,0,1,1", 0, 1}, Case{"5,2,34,12,1,2,2,1", 1, 0},
                          Case{"0,0,16,7,0,1,0,2", 2, 1}}) {
        SCOPED_TRACE(c.layout);
        const QString output = folder.filePath("planes.bin");
        const testsupport::ToolRun run =
            runLxtool({"render-text", input, "--layout", c.layout, "-o", output});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        const QStringList fields = QString::fromLatin1(c.layout).split(',');
        EditorItemRecord record;
        record.x = fields[0].toInt();
        record.y = fields[1].toInt();
        record.width = fields[2].toInt();
        record.height = fields[3].toInt();
        record.borderWidth = fields[4].toInt();
        record.zoom = fields[5].toInt();
        record.colorType = fields[6].toInt();
        record.continuousMode = c.continuousMode;
        record.multiLine = c.multiLine;
        const std::optional<RenderedPlanes> expected = renderPlanes(document, record, -1);
        ASSERT_TRUE(expected);
        EXPECT_EQ(readAll(output), expected->data);
        EXPECT_EQ(run.lines(), QStringList{QStringLiteral("pages %1 result %2 bytes %3")
                                               .arg(expected->pageCount)
                                               .arg(expected->result)
                                               .arg(expected->data.size())});
    }
}

// A text in the program face draws the same LEDs on a machine whose favourite face has every
// glyph: the characters the face lacks come from its fallback face, never from the favourite.
TEST(LxtoolRenderText, AFaceWithEveryGlyphInstalledChangesNoPlane)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("text.rtf");
    // "Wednesday 12:30" in Chinese, and a character no face has.
    ASSERT_TRUE(testsupport::writeFile(input, "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs24 "
                                              "\\u26143?\\u26399?\\u19977? 12:30 \\u57344?}"));
    const QString fontConfig = testsupport::writeFontConfigWithEveryGlyph(folder.path());
    ASSERT_FALSE(fontConfig.isEmpty());

    const auto render = [&input](const QString& output) {
        const testsupport::ToolRun run =
            runLxtool({"render-text", input, "--layout", "0,0,96,16,0,1,0", "-o", output});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return readAll(output);
    };
    const QByteArray plain = render(folder.filePath("plain.bin"));
    ASSERT_TRUE(plain.count('\0') < plain.size()) << "nothing lit";
    const testsupport::ScopedEnvironment fonts("FONTCONFIG_FILE", QFile::encodeName(fontConfig));
    EXPECT_EQ(render(folder.filePath("with-face.bin")).toHex(), plain.toHex());
}

// A hostile text of 200,000 paragraphs is read no further than a text keeps, renders what its
// pages show, and says both. How fast is the benchmarks' business; ctest's timeout catches a run
// without end.
TEST(LxtoolRenderText, AHugeTextRendersWhatItsPagesShow)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("huge.rtf");
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs16 ";
    for (int i = 0; i < 200000; ++i)
        rtf += "p" + QByteArray::number(i % 10) + "\\par ";
    ASSERT_TRUE(testsupport::writeFile(input, rtf + "}"));
    const QString output = folder.filePath("planes.bin");
    for (const char* layout : {"0,0,128,64,0,1,0", "0,0,128,64,0,1,0,1"}) {
        const testsupport::ToolRun run =
            runLxtool({"render-text", input, "--layout", layout, "-o", output});
        ASSERT_EQ(run.exitCode, 0) << layout << run.err.toStdString();
        EXPECT_EQ(run.err, "lxtool: " + QFile::encodeName(input) + ": read in part (RtfTooLong)\n");
        EXPECT_TRUE(run.lines().value(0).endsWith(" result 1 bytes " +
                                                  QString::number(QFileInfo(output).size())))
            << layout;
    }
}

TEST(LxtoolRenderText, RefusesBadArgumentsAndUnreadableFiles)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("text.rtf");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 x}");
    file.close();
    const QString output = folder.filePath("out.bin");
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{"render-text", input, "--layout", "0,0,16,8,0,1", "-o", output}, 2},
        {{"render-text", input, "--layout", "0,0,16,8,0,1,0,3", "-o", output}, 2},
        {{"render-text", input, "--layout", "0,0,16,x,0,1,0", "-o", output}, 2},
        {{"render-text", input, "--layout", "0,0,16,8,0,1,0"}, 2},
        {{"render-text", input, "-o", output}, 2},
        {{"render-text", folder.filePath("missing.rtf"), "--layout", "0,0,16,8,0,1,0", "-o",
          output},
         1},
        {{"render-text", input, "--layout", "0,0,16,8,8,1,0", "-o", output}, 1},
        {{"render-text", input, "--layout", "0,0,16,8,0,1,5", "-o", output}, 1},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = runLxtool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(output));
}

} // namespace
