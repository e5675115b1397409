// Every lxtool command that reads a file named on its command line or in a project, given a named
// pipe nobody writes to or a device that never ends, refuses it at once with the language table's
// reason and a non-zero exit instead of blocking or reading without end. Run as the real tool:
// a run that blocks is stopped, and reported, by ctest's timeout.

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "platform/small_file.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/picture_file.h"

#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

QString englishText(QStringView key)
{
    CLanguageTable table;
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(u"English"_s);
    return table.GetText(key);
}

std::string report(const ToolRun& run)
{
    return "exit " + std::to_string(run.exitCode) + ", stderr: " + run.err.toStdString();
}

// An area of a project: its kind, where it starts and the keys set on its node.
struct AreaOnScreen
{
    int kind;
    int x;
    std::vector<std::pair<QString, QString>> keys;
};

// Saves a screen 16 dots high with one program of 32 x 16 areas as `project`.
bool saveAreas(const QString& project, int width, const std::vector<AreaOnScreen>& areas)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->SetFilePath(project);
    screen->width = width;
    screen->height = 16;
    CProgram* program = screen->AddProgram();
    for (const AreaOnScreen& placed : areas) {
        CRegion* area = testsupport::placeArea(*program, placed.kind, placed.x, 0, 32, 16);
        for (const auto& [key, value] : placed.keys)
            area->node()->SetAttribute(key, value);
        area->LoadFromNode(*area->node(), false);
    }
    return doc.SaveAllScreens().ok();
}

class LxtoolNamedFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"pipe"_s)).constData(), 0600), 0)
            << std::strerror(errno);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    // The two files no command may block on or read without end.
    QStringList hostileFiles() const { return {path(u"pipe"_s), u"/dev/zero"_s}; }

    QTemporaryDir m_folder;
};

TEST_F(LxtoolNamedFiles, EveryCommandRefusesAPipeOrADeviceAtOnceAndSaysWhy)
{
    const QString out = path(u"out"_s);
    // %1 stands for the file given.
    struct Case
    {
        const char* command;
        QStringList arguments;
    };
    const Case cases[] = {
        {"srcd-read", {u"srcd-read"_s, u"%1"_s}},
        {"bus-file", {u"bus-file"_s, u"%1"_s}},
        {"unit-board", {u"unit-board"_s, u"%1"_s}},
        {"effect-list, combinations", {u"effect-list"_s, u"1:x,"_s, u"%1"_s}},
        {"effect-list --save", {u"effect-list"_s, u"1:x,"_s, u"--save"_s, u"%1"_s}},
        {"play-colour-text",
         {u"play-colour-text"_s, u"%1"_s, u"--frames"_s, u"1"_s, u"--colour-type"_s, u"0"_s,
          u"--screen"_s, u"8"_s, u"8"_s, u"--steps"_s, u"1"_s, u"-o"_s, out}},
        {"bg-library list", {u"bg-library"_s, u"list"_s, u"%1"_s}},
        {"bg-library add", {u"bg-library"_s, u"add"_s, out, u"Mine"_s, u"1"_s, u"100"_s, u"%1"_s}},
        {"swf-info", {u"swf-info"_s, u"%1"_s}},
        {"fpga-file", {u"fpga-file"_s, u"%1"_s}},
        {"smart-apply", {u"smart-apply"_s, u"%1"_s}},
        {"render-text",
         {u"render-text"_s, u"%1"_s, u"--layout"_s, u"0,0,16,8,0,1,0"_s, u"-o"_s, out}},
        {"colour-text",
         {u"colour-text"_s, u"%1"_s, u"--screen"_s, u"64,32,0"_s, u"--area"_s, u"0,0,64,32,0"_s,
          u"--data"_s, u"send"_s, u"-o"_s, out}},
        {"movie-calls",
         {u"movie-calls"_s, u"%1"_s, u"--area"_s, u"0,0,64,32,0"_s, u"--effect"_s, u"1"_s}},
        {"play-area",
         {u"play-area"_s, u"%1"_s, u"--colour-type"_s, u"0"_s, u"--screen"_s, u"8"_s, u"8"_s,
          u"--steps"_s, u"1"_s, u"-o"_s, out}},
        {"series", {u"series"_s, u"%1"_s, u"--dialect"_s, u"0"_s}},
        {"leds",
         {u"leds"_s, u"%1"_s, u"--colour-type"_s, u"0"_s, u"--width"_s, u"8"_s, u"--height"_s,
          u"1"_s, u"--zoom"_s, u"1"_s, u"-o"_s, out}},
        {"xml-roundtrip", {u"xml-roundtrip"_s, u"%1"_s, out}},
    };
    const QString reason = englishText(fileReadFaultKey(FileReadFault::NotRegular));
    ASSERT_NE(reason, u"FileNotRegular"_s) << "the English text is missing";
    for (const QString& hostile : hostileFiles()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " " + hostile.toStdString());
            QStringList arguments = c.arguments;
            arguments.replaceInStrings(u"%1"_s, hostile);
            const ToolRun run = runLxtool(arguments);
            EXPECT_EQ(run.exitCode, 1) << report(run);
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(reason)) << report(run);
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(hostile)) << report(run);
            EXPECT_FALSE(QFile::exists(out)) << report(run);
        }
    }
}

TEST_F(LxtoolNamedFiles, AHypertextPictureThatIsAPipeOrADeviceSendsAsAPageThatCannotBeRead)
{
    // The plug-in refuses the picture without blocking and sends the dark frame of a page whose
    // file cannot be read, the same bytes as for a missing picture; the editor says why when
    // the page is opened.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path(u"zero.png"_s)));
    ASSERT_TRUE(QFile::rename(path(u"pipe"_s), path(u"pipe.png"_s)));
    QByteArray missingPageBytes;
    for (const QString& picture :
         {path(u"missing.png"_s), path(u"pipe.png"_s), path(u"zero.png"_s)}) {
        SCOPED_TRACE(picture.toStdString());
        const QString project = path(u"pages.lx3"_s);
        ASSERT_TRUE(saveAreas(
            project, 32,
            {{kHyperTextArea, 0, {{u"ItemCount"_s, u"1"_s}, {u"FileName0"_s, picture}}}}));
        const QString out = path(u"send.bin"_s);
        const ToolRun run = runLxtool({u"area-data"_s, project, u"--program"_s, u"0"_s, u"--area"_s,
                                       u"0"_s, u"--send"_s, u"-o"_s, out});
        ASSERT_EQ(run.exitCode, 0) << report(run);
        // A page that is there but cannot be read is named; a missing one is no news.
        EXPECT_EQ(run.err.contains(picture.toUtf8()), !picture.endsWith(u"missing.png"_s))
            << report(run);
        const QByteArray sent = testsupport::readFile(out);
        if (missingPageBytes.isEmpty())
            missingPageBytes = sent;
        EXPECT_EQ(sent, missingPageBytes);
    }
    EXPECT_FALSE(missingPageBytes.isEmpty());
}

// Every command that compiles, previews or saves a screen names each file its areas name that is
// there but cannot be read, with the reason, and goes on: the areas are sent as for a missing
// file. A name may hold what looks like a placeholder of the message.
TEST_F(LxtoolNamedFiles, CommandsOnAScreenNameEveryFileItsAreasCannotRead)
{
    const QString large = path(u"large%1.png"_s);
    {
        QFile sparse(large);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(kLargestPictureFile + 1));
    }
    const QString project = path(u"files.lx3"_s);
    ASSERT_TRUE(saveAreas(
        project, 96,
        {{kHyperTextArea,
          0,
          {{u"ItemCount"_s, u"2"_s}, {u"FileName0"_s, large}, {u"FileName1"_s, path(u"pipe"_s)}}},
         {kFlashArea, 32, {{u"Path"_s, u"/dev/zero"_s}}}}));
    const QString tooLarge = englishText(fileReadFaultKey(FileReadFault::TooLarge));
    const QString notRegular = englishText(fileReadFaultKey(FileReadFault::NotRegular));
    const QString line = englishText(u"AreaFileNotRead");
    ASSERT_NE(line, u"AreaFileNotRead"_s) << "the English text is missing";
    struct Case
    {
        const char* command;
        QStringList arguments;
        bool namesTheMovie = true;
    };
    const Case cases[] = {
        {"image", {u"image"_s, project, u"-o"_s, path(u"image.bin"_s)}},
        {"export", {u"export"_s, project, u"--to"_s, path(u"disk"_s)}},
        {"screen-preview", {u"screen-preview"_s, project, path(u"preview.png"_s)}},
        {"project-resave", {u"project-resave"_s, project, path(u"resaved.lx3"_s)}},
        {"area-data",
         {u"area-data"_s, project, u"--program"_s, u"0"_s, u"--area"_s, u"0"_s, u"--send"_s,
          u"-o"_s, path(u"area.bin"_s)},
         false},
    };
    ASSERT_TRUE(QDir().mkdir(path(u"disk"_s)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ToolRun run = runLxtool(c.arguments);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exitCode, 0) << report(run);
        const QString named = line.arg(u"1"_s, u"1"_s, large, tooLarge);
        EXPECT_TRUE(err.contains(named)) << report(run);
        EXPECT_TRUE(err.contains(line.arg(u"1"_s, u"1"_s, path(u"pipe"_s), notRegular)))
            << report(run);
        EXPECT_EQ(err.contains(line.arg(u"1"_s, u"2"_s, u"/dev/zero"_s, notRegular)),
                  c.namesTheMovie)
            << report(run);
    }
}

// A multi-colour text's background library that is a pipe or a device is named with the reason;
// the text is drawn without its background.
TEST_F(LxtoolNamedFiles, AColourTextsBackgroundLibraryThatCannotBeReadIsNamed)
{
    const QString text = path(u"text.rtf"_s);
    ASSERT_TRUE(testsupport::writeFile(text, "{\\rtf1 A}"));
    const QString reason = englishText(fileReadFaultKey(FileReadFault::NotRegular));
    for (const QString& hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.toStdString());
        const ToolRun run =
            runLxtool({u"colour-text"_s, text, u"--screen"_s, u"64,32,0"_s, u"--area"_s,
                       u"0,0,64,32,0"_s, u"--item"_s, u"BackgroundColor=1"_s,
                       u"--background-library"_s, hostile, u"--background-type"_s, u"Type000"_s,
                       u"--data"_s, u"send"_s, u"-o"_s, path(u"out"_s)});
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(hostile + u": "_s + reason)) << report(run);
    }
}

} // namespace
