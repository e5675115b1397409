// Whole images of small screens, byte for byte, against the files of tests/data/images: built in
// this process with the fake item plug-ins answering known bytes, and by `lxtool image` from a
// project file with the build's own plug-ins.

#include "model/project/project_document.h"

#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/image/test_screen_image_support.h"
#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

// Compares `actual` with the golden file; on a difference the actual bytes are left in the
// temporary folder for a look with a hex viewer.
void expectGolden(const QByteArray& actual, const QString& name)
{
    const QByteArray golden = readFile(dataFile(u"images/"_s + name));
    if (actual == golden)
        return;
    const QString kept = QDir::temp().filePath(name + u".actual"_s);
    writeFile(kept, actual);
    qsizetype at = 0;
    while (at < actual.size() && at < golden.size() && actual[at] == golden[at])
        ++at;
    ADD_FAILURE() << name.toStdString() << ": " << actual.size() << " bytes against "
                  << golden.size() << ", first difference at " << at << "; the image is in "
                  << kept.toStdString();
}

struct Screens
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();

    CProgram& addProgram()
    {
        CProgram* program = screen->AddProgram();
        program->DateStart = 1704067200; // 2024-01-01 00:00 UTC
        program->DateEnd = 1704672000;
        return *program;
    }
};

class ScreenImageGolden : public ::testing::Test
{
protected:
    void TearDown() override
    {
        text.setSendData({});
        clock.setSendData({});
    }

    ScopedTimeZone utc{"UTC"};
    FakePluginHost host{{{1, u"Scribelet"_s}, {3, u"Timer"_s}}};
    fakeplugins::FakeItemControl text{u"Scribelet"_s};
    fakeplugins::FakeItemControl clock{u"Timer"_s};
};

TEST_F(ScreenImageGolden, OneEmptyProgram)
{
    Screens screens;
    screens.addProgram();
    expectGolden(buildImage(*screens.screen).bytes, u"one-program.bin"_s);
}

TEST_F(ScreenImageGolden, TextAndClockAreas)
{
    Screens screens;
    CScreen& screen = *screens.screen;
    screen.width = 64;
    screen.height = 32;
    screen.color = 2;
    CProgram& first = screens.addProgram();
    placeArea(first, 1, 0, 0, 64, 16);
    placeArea(first, 3, 0, 16, 32, 16); // hypertext: no plug-in, left out
    placeArea(first, 4, 32, 16, 32, 16);
    CProgram& unticked = screens.addProgram();
    unticked.ProgramCheck = 0;
    placeArea(unticked, 1, 0, 0, 64, 32);
    CProgram& bordered = screens.addProgram();
    bordered.SundayEnbaled = bordered.SaturdayEnbaled = 0;
    bordered.BorderType = 2;
    bordered.TypeMagic = 2;
    bordered.WidthMagic = 2;
    // 8 x 2 dots: a red and a blue dot in the first row, a white one in the second.
    QByteArray pattern(48, '\0');
    pattern[2] = '\xff';
    pattern[24 + 21] = pattern[24 + 22] = pattern[24 + 23] = '\xff';
    pattern[3 * 3] = '\xff';
    bordered.MagicBorder = pattern + QByteArray::fromHex("00000008 00000002");
    placeArea(bordered, 4, 2, 2, 60, 28);

    text.queueSendData("HELLO");
    clock.queueSendData(QByteArray::fromHex("010203"));
    clock.queueSendData(QByteArray::fromHex("1020"));
    const ScreenImage image = buildImage(screen);
    EXPECT_EQ(image.notices.size(), 1u);
    expectGolden(image.bytes, u"text-and-clock.bin"_s);
}

TEST_F(ScreenImageGolden, CrossShapedScreen)
{
    Screens screens;
    CScreen& screen = *screens.screen;
    screen.width = 96;
    screen.height = 64;
    screen.screenType = 1;
    screen.crossTopX = 32;
    screen.crossTopWidth = 32;
    screen.crossTopHeight = 16;
    screen.crossCenterY = 16;
    screen.crossCenterWidth = 96;
    screen.crossCenterHeight = 32;
    screen.crossBottomX = 32;
    screen.crossBottomY = 48;
    screen.crossBottomWidth = 32;
    screen.crossBottomHeight = 16;
    placeArea(screens.addProgram(), 2, 0, 16, 96, 32);
    text.queueSendData("LINE ONE");
    expectGolden(buildImage(screen).bytes, u"cross-screen.bin"_s);
}

TEST(LxtoolImage, CompilesAProjectFileWithTheBuildsPlugins)
{
    // Kinds 9 and 12 never have a plug-in, so the areas are left out whatever the build holds.
    ScopedEnvironment utc("TZ", "UTC");
    QTemporaryDir folder;
    const QString out = folder.filePath(u"image.bin"_s);
    const ToolRun run = runLxtool({u"image"_s, dataFile(u"images/no-plugins.lx3"_s), u"-o"_s, out,
                                   u"--image-id"_s, u"4660"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(), QStringList({u"365 bytes, header 200, 2 program(s)"_s}));
    EXPECT_TRUE(run.err.contains("[AreaPluginMissing 1 1]")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("[AreaPluginMissing 1 2]")) << run.err.toStdString();
    expectGolden(readFile(out), u"no-plugins.bin"_s);
}

TEST(LxtoolImage, RefusesWhatItCannotCompile)
{
    QTemporaryDir folder;
    const QString project = dataFile(u"images/no-plugins.lx3"_s);
    const QString out = folder.filePath(u"image.bin"_s);
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{project}, 2}, // no -o
        {{project, u"-o"_s, out, u"--image-id"_s, u"65536"_s}, 2},
        {{project, u"-o"_s, out, u"--screen"_s, u"1"_s}, 1},
        {{dataFile(u"projects-broken/truncated.lx3"_s), u"-o"_s, out}, 1},
    };
    for (const Case& c : cases) {
        const ToolRun run = runLxtool(QStringList{u"image"_s} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
