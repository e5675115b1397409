#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "xml/xml_input_file.h"

#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

TEST(LxtoolProject, NewScreenSurvivesAResaveAndHasAPreview)
{
    QTemporaryDir folder;
    const QString created = folder.filePath(u"new.lx3"_s);
    const QString resaved = folder.filePath(u"resaved.lx3"_s);
    ASSERT_EQ(runLxtool({u"project-new"_s, created, u"--programs"_s, u"3"_s}).exitCode, 0);
    ASSERT_EQ(runLxtool({u"project-resave"_s, created, resaved}).exitCode, 0);

    const ToolRun before = runLxtool({u"tree-dump"_s, created});
    const ToolRun after = runLxtool({u"tree-dump"_s, resaved});
    ASSERT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.out.count("\n  Node level=2 type=1"), 3);
    EXPECT_EQ(after.out, before.out);

    const QString picture = folder.filePath(u"preview.png"_s);
    const ToolRun preview =
        runLxtool({u"screen-preview"_s, created, picture, u"--margin"_s, u"4"_s});
    EXPECT_EQ(preview.exitCode, 0);
    EXPECT_EQ(QImage(picture).size(), QSize(384, 100));
}

// A screen with values away from the defaults, programs with schedules and borders, and an area
// of every kind: opened and saved in place twice, its tree (as tree-dump prints it) and its bytes
// stay as they were written.
TEST(LxtoolProject, FullProjectSurvivesResavesUnchanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"full.lx3"_s);
    {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->SetFilePath(path);
        screen->color = 2;
        screen->width = 256;
        screen->height = 64;
        screen->zoom = 2;
        screen->communicationType = 3;
        screen->controllerAddress = "10.1.2.3";
        screen->networkMask = "255.255.0.0";
        screen->deviceId = u"Gerät-7"_s;
        screen->disableBrightnessAdjustment = 1;
        screen->brightnessSlot1InUse = 1;
        screen->brightnessSlot1Start = 72000;
        screen->screenType = 1;
        screen->crossCenterY = 16;
        screen->crossCenterWidth = 256;
        screen->crossCenterHeight = 32;
        CProgram* bordered = screen->AddProgram();
        bordered->BorderType = 2;
        bordered->TypeMagic = 2;
        bordered->WidthMagic = 3;
        bordered->MagicBorder = QByteArray("\x07\xC8\x00\xFF", 4);
        bordered->SpecifedDateEnabled = 1;
        bordered->DateStart = 4102444800; // 2100-01-01: past 32 bits
        bordered->DateEnd = 4103049600;
        bordered->SundayEnbaled = 0;
        for (int kind = 1; kind <= 12; ++kind)
            testsupport::placeArea(*bordered, kind, 4 + 20 * (kind - 1), 4, 18, 20);
        bordered->node()->AddChild(new AttributeNode(42, 3)); // a kind this program does not know
        bordered->node()->children().back()->SetAttribute(u"Future"_s, u"x"_s);
        CProgram* timed = screen->AddProgram();
        timed->nProgramFlag = 1;
        timed->ProgramCheck = 0;
        timed->SpecifedTimeEnabled = 1;
        timed->timeStart = 3600;
        timed->timeEnd = 7200;
        doc.SwapProgramOrder(0, 0, 1);
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    const ToolRun written = runLxtool({u"tree-dump"_s, path});
    ASSERT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out.count("\n    Node level=3"), 13);
    const QByteArray bytes = testsupport::readFile(path);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        ASSERT_EQ(runLxtool({u"project-resave"_s, path, path}).exitCode, 0);
        EXPECT_EQ(runLxtool({u"tree-dump"_s, path}).out, written.out) << "cycle " << cycle;
        EXPECT_EQ(testsupport::readFile(path), bytes) << "cycle " << cycle;
    }
}

// The English text of a reason, as lxtool prints it on every machine.
QString englishReason(QStringView key)
{
    CLanguageTable table;
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(u"English"_s);
    return table.GetText(key);
}

// The project commands give the program's reason and the path for a file they cannot open, at
// once: a pipe or a device is never opened, a file over the size a project may have never read.
TEST(LxtoolProject, ProjectCommandsSayWhyTheyCannotOpenAFile)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(u"pipe.lx3"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = folder.filePath(u"large.lx3"_s);
    QFile largeFile(large);
    ASSERT_TRUE(largeFile.open(QIODevice::WriteOnly) && largeFile.resize(kMaxXmlFileBytes + 1));
    largeFile.close();
    const QString out = folder.filePath(u"out"_s);
    const std::pair<QString, const char16_t*> files[] = {
        {folder.filePath(u"gone.lx3"_s), u"ProjectFileMissing"},
        {pipe, u"FileNotRegular"},
        {u"/dev/zero"_s, u"FileNotRegular"},
        {folder.path(), u"FileNotRegular"},
        {large, u"FileTooLarge"},
        {testsupport::dataFile(u"projects-broken/truncated.lx3"_s), u"ProjectFileUnreadable"},
    };
    const auto expectRefused = [&out](QStringList arguments, const QString& path,
                                      const char16_t* key) {
        SCOPED_TRACE(arguments.first().toStdString() + " " + path.toStdString());
        const QString reason = englishReason(key);
        ASSERT_NE(reason, QString::fromUtf16(key)) << "the English text is missing";
        arguments.replaceInStrings(u"%1"_s, path);
        const ToolRun run = runLxtool(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(run.err), u"lxtool: "_s + path + u": "_s + reason + u'\n');
        EXPECT_FALSE(QFile::exists(out));
    };
    for (const auto& [path, key] : files) {
        expectRefused({u"project-resave"_s, u"%1"_s, out}, path, key);
        expectRefused({u"tree-dump"_s, u"%1"_s}, path, key);
    }
    // The commands that compile or draw a screen open it as project-resave does.
    expectRefused({u"screen-preview"_s, u"%1"_s, out}, pipe, u"FileNotRegular");
}

// A screen narrower and lower than its program's border margin: no area size below one dot is
// stored, and the log says that the border leaves the areas no room.
TEST(LxtoolProject, AResaveStoresNoAreaSizeBelowOneDot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"narrow.lx3"_s);
    {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->SetFilePath(path);
        CProgram* program = screen->AddProgram();
        program->BorderType = 2;
        program->WidthMagic = 6;
        testsupport::placeArea(*program, 1, 0, 0, 32, 16);
        testsupport::placeArea(*program, 9, 0, 0, 32, 16); // the Excel block's own keys
        screen->width = 8;
        screen->height = 4;
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    const QString resaved = folder.filePath(u"resaved.lx3"_s);
    const ToolRun run = runLxtool({u"project-resave"_s, path, resaved});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("leaves an area no room")) << run.err.toStdString();
    const testsupport::LoadedTree tree(resaved);
    ASSERT_NE(tree.root(), nullptr);
    const AttributeNode& program = *tree.root()->children().at(0);
    ASSERT_EQ(program.children().size(), 2u);
    for (const auto& [area, suffix] : {std::pair{0, u""_s}, std::pair{1, u"_Excel"_s}}) {
        AttributeNode& node = *program.children().at(std::size_t(area));
        SCOPED_TRACE(area);
        EXPECT_EQ(node.GetAttribute(u"AreaW"_s + suffix), u"2"_s);
        EXPECT_EQ(node.GetAttribute(u"AreaH"_s + suffix), u"1"_s);
        EXPECT_EQ(node.GetAttribute(u"PointY"_s + suffix), u"0"_s);
    }
}

TEST(LxtoolProject, RefusesWhatItCannotWrite)
{
    QTemporaryDir folder;
    EXPECT_EQ(runLxtool({u"project-new"_s, folder.filePath(u"none/x.lx3"_s)}).exitCode, 1);
    EXPECT_EQ(runLxtool({u"project-new"_s, folder.filePath(u"x.lx3"_s), u"--programs"_s, u"-1"_s})
                  .exitCode,
              2);
}

} // namespace
