// `lxtool colour-text` with a background library and type: the send data that the built plug-in
// makes carries the background, and a library that cannot be read is reported while the text is
// still built without it.

#include "tests/plugins/colour_text/colour_text_render_support.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

// A full-colour area of 16 x 8 dots at column 0: planes of 8 rows of 2 bytes.
constexpr int kPlaneBytes = 16;
constexpr int kHeader = 20;

class ColourTextBackgroundTool : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(testsupport::writeFile(path("empty.rtf"), colourtext::rtfOf({})));
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(red.save(path("red.png"), "PNG"));
        const QByteArray library = "<BackgroundType><Type001 Counts=\"1\" TypeName=\"red\" "
                                   "FileType=\"Pack\" Speed=\"1\" Select=\"0\"><Index_0>" +
                                   path("red.png").toUtf8() +
                                   "</Index_0></Type001><Config SystemDir=\"/\"/></BackgroundType>";
        ASSERT_TRUE(testsupport::writeFile(path("Background.xml"), library));
        ASSERT_TRUE(testsupport::writeFile(path("broken.xml"), "<BackgroundType><Type001"));
    }

    QString path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

    ToolRun colourText(const char* library)
    {
        return runLxtool({QStringLiteral("colour-text"), path("empty.rtf"),
                          QStringLiteral("--screen"), QStringLiteral("64,8,2"),
                          QStringLiteral("--area"), QStringLiteral("0,0,16,8,0"),
                          QStringLiteral("--item"),
                          QStringLiteral("BackgroundColor=1,indexBackgroundColor=0x7F7F7F,Pages=2"),
                          QStringLiteral("--background-library"), path(library),
                          QStringLiteral("--background-type"), QStringLiteral("Type001"),
                          QStringLiteral("--data"), QStringLiteral("send"), QStringLiteral("-o"),
                          path("send.bin")});
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(ColourTextBackgroundTool, SendDataCarriesTheLibrarysBackground)
{
    const ToolRun run = colourText("Background.xml");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bytes = testsupport::readFile(path("send.bin"));
    ASSERT_EQ(bytes.size(), kHeader + 3 * 3 * kPlaneBytes);
    // Every slot: the red plane all lit, green and blue dark.
    for (int slot = 0; slot < 3; ++slot) {
        const QByteArray frame = bytes.mid(kHeader + slot * 3 * kPlaneBytes, 3 * kPlaneBytes);
        EXPECT_EQ(frame.first(kPlaneBytes), QByteArray(kPlaneBytes, char(0xFF))) << slot;
        EXPECT_EQ(frame.mid(kPlaneBytes), QByteArray(2 * kPlaneBytes, '\0')) << slot;
    }
}

TEST_F(ColourTextBackgroundTool, AnUnreadableLibraryIsReportedAndTheTextBuiltWithoutIt)
{
    const ToolRun run = colourText("broken.xml");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("background library cannot be read")) << run.err.toStdString();
    const QByteArray bytes = testsupport::readFile(path("send.bin"));
    ASSERT_EQ(bytes.size(), kHeader + 3 * 3 * kPlaneBytes);
    EXPECT_EQ(bytes.mid(kHeader), QByteArray(3 * 3 * kPlaneBytes, '\0'));
}

} // namespace
