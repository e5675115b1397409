#include "model/project/project_document.h"
#include "model/project/tree_state_view.h"
#include "model/settings/language_table.h"
#include "model/tree/node_values.h"
#include "platform/app_folders.h"
#include "plugin-api/item/area_kind.h"
#include "xml/xml_input_file.h"

#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testsupport::LoadedTree;
using testsupport::placeArea;
using testsupport::readFile;
using testsupport::treeText;

namespace {

class Document : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return m_folder.filePath(name); }

    // A screen with one program and its path set, ready to be saved.
    CScreen* addScreenAt(CProjectDocument& doc, const QString& name)
    {
        CScreen* screen = doc.AddScreen();
        screen->AddProgram();
        screen->SetFilePath(file(name));
        return screen;
    }

    QTemporaryDir m_folder;
};

TEST_F(Document, NewScreenAndProgramAreWrittenWithTheirDefaults)
{
    CProjectDocument doc;
    addScreenAt(doc, u"new.lx3"_s);
    ASSERT_TRUE(doc.SaveAllScreens().ok());

    LoadedTree tree(file(u"new.lx3"_s));
    ASSERT_NE(tree.root(), nullptr);
    const AttributeNode& screen = *tree.root();
    EXPECT_EQ(screen.level, 1);
    EXPECT_EQ(screen.type, 0);
    const std::pair<const char*, const char*> screenKeys[] = {
        {"CardType", "24"},
        {"zoom", "3"},
        {"width", "128"},
        {"height", "32"},
        {"ScanMode", "5"},
        {"Frequency", "8"},
        {"Ghosting", "50"},
        {"Optimize", "4"},
        {"LumiDef", "49"},
        {"StartTimeForSwitch", "21600"},
        {"StopTimeForSwitch", "79200"},
        {"COMMTYPE", "-1"},
        {"strTriIP", "192.168.2.200"},
        {"strMaskTriIP", "255.255.255.0"},
        {"nBusID", "-1"},
        {"nUnitID", "1"},
    };
    for (const auto& [key, value] : screenKeys)
        EXPECT_EQ(nodeText(screen, QLatin1String(key)), QLatin1String(value)) << key;

    ASSERT_EQ(screen.children().size(), 1u);
    const AttributeNode& program = *screen.children().front();
    EXPECT_EQ(program.level, 2);
    EXPECT_EQ(program.type, 1);
    EXPECT_EQ(nodeText(program, u"PlayLength"_s), u"600");
    EXPECT_EQ(nodeText(program, u"SpeedMagic"_s), u"9");
    EXPECT_EQ(nodeText(program, u"timeEnd"_s), u"86399");
    EXPECT_EQ(nodeText(program, u"ProgramCheck"_s), u"1");
    for (const char* day : {"SundayEnbaled", "MondayEnbaled", "TuesdayEnbaled", "WednesdayEnbaled",
                            "ThursdayEnbaled", "FridayEnbaled", "SaturdayEnbaled"})
        EXPECT_EQ(nodeText(program, QLatin1String(day)), u"1") << day;
    EXPECT_GT(nodeInt64(program, u"DateStart"_s), 0);
    EXPECT_EQ(nodeInt64(program, u"DateEnd"_s) - nodeInt64(program, u"DateStart"_s), 604800);
}

// Everything a project holds, the item editors' keys that the document does not interpret
// included, comes back unchanged from open and save.
TEST_F(Document, ProjectSurvivesOpenAndSaveCyclesUnchanged)
{
    {
        CProjectDocument doc;
        CScreen* screen = addScreenAt(doc, u"cycle.lx3"_s);
        screen->color = 1;
        screen->networkMask = "255.255.0.0";
        CProgram* program = screen->GetProgram(0);
        program->BorderType = 2;
        program->WidthMagic = 2;
        program->MagicBorder = QByteArray("\x07\xC8\x00", 3);
        CRegion* text = placeArea(*program, 1, 4, 4, 40, 16);
        text->node()->SetAttribute(u"Content"_s, u"072101108"_s);
        text->node()->SetAttribute(u"ShowMode"_s, u"3"_s);
        StoredList list;
        list.name = u"Pages"_s;
        AppendAttributeMap(list)[u"file"_s] = u"a.txt"_s;
        list.index = 0;
        text->node()->lists()[list.name] = list;
        placeArea(*program, 5, 60, 4, 32, 24)->node()->SetAttribute(u"DIA_cDialMode"_s, u"2"_s);
        // A kind this program does not know: carried along as it is.
        program->node()->AddChild(new AttributeNode(42, 3));
        program->node()->children().back()->SetAttribute(u"Future"_s, u"x"_s);
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    const QString first = file(u"cycle.lx3"_s);
    const QString second = file(u"second.lx3"_s);
    const QString third = file(u"third.lx3"_s);
    for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, third}}) {
        CProjectDocument doc;
        ASSERT_TRUE(doc.OpenProjectFile(from));
        ASSERT_EQ(doc.GetProgram(0, 0)->GetAreaCount(), 3);
        doc.GetScreen(0)->SetFilePath(first); // the same "filepath" in every file
        ASSERT_TRUE(doc.SaveScreen(0, to));
    }
    LoadedTree original(first);
    ASSERT_NE(original.root(), nullptr);
    EXPECT_EQ(treeText(*LoadedTree(second).root()), treeText(*original.root()));
    EXPECT_EQ(readFile(third), readFile(second));
    EXPECT_EQ(nodeText(*original.root()->children().front(), u"MagicBorder"_s), u"007200000");
}

TEST_F(Document, SameNamedScreensAllSaveUnderDistinctNamesAndReopen)
{
    CProjectDocument doc;
    for (int i = 0; i < 3; ++i)
        addScreenAt(doc, u"P.lx3"_s)->unitBoardId = 10 + i;
    // A fourth screen already uses the first name a duplicate would get.
    addScreenAt(doc, u"Q.lx3"_s)->unitBoardId = 20;
    addScreenAt(doc, u"Q.lx3"_s)->unitBoardId = 21;
    addScreenAt(doc, u"Q(0).lx3"_s)->unitBoardId = 22;
    ASSERT_TRUE(doc.SaveAllScreens().ok());

    const std::pair<const char16_t*, int> expected[] = {
        {u"P.lx3", 10}, {u"P(0).lx3", 11}, {u"P(1).lx3", 12},
        {u"Q.lx3", 20}, {u"Q(1).lx3", 21}, {u"Q(0).lx3", 22},
    };
    CProjectDocument reopened;
    for (int i = 0; i < 6; ++i) {
        const QString path = file(QString::fromUtf16(expected[i].first));
        EXPECT_EQ(doc.GetScreen(i)->GetFilePath(), path);
        const OpenFileResult result = reopened.OpenProjectFile(path);
        ASSERT_TRUE(result) << path.toStdString();
        EXPECT_EQ(reopened.GetScreen(result.index)->unitBoardId, expected[i].second)
            << path.toStdString();
    }
}

// Every refusal says why: the reader's reason for a file it does not read (a folder, a device, a
// pipe, a file over the size a project may have) rather than one text for all, given at once
// without a read that blocks or never ends.
TEST_F(Document, OpenRefusesWhatItCannotOpenSaysWhyAndLeavesTheDocumentUnchanged)
{
    CProjectDocument writer;
    addScreenAt(writer, u"upper.LX3"_s);
    addScreenAt(writer, u"wrong.lx3x"_s);
    ASSERT_TRUE(writer.SaveAllScreens().ok());
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(u"folder.lx3"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(u"pipe.lx3"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, file(u"zero.lx3"_s)));
    QFile large(file(u"large.lx3"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kMaxXmlFileBytes + 1));
    large.close();

    CProjectDocument doc;
    const OpenFileResult upper = doc.OpenProjectFile(file(u"upper.LX3"_s));
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper.index, 0);
    EXPECT_TRUE(doc.IsFileOpen(file(u"upper.LX3"_s)));
    EXPECT_EQ(upper.messageKey(), QString());

    struct Case
    {
        QString path;
        OpenFileResult::Status status;
        const char* messageKey;
    };
    const Case cases[] = {
        {file(u"upper.LX3"_s), OpenFileResult::AlreadyOpened, "AlreadyOpened"},
        {file(u"wrong.lx3x"_s), OpenFileResult::WrongExtension, "ProjectFileWrongExtension"},
        {file(u"absent.lx3"_s), OpenFileResult::Missing, "ProjectFileMissing"},
        {file(u"folder.lx3"_s), OpenFileResult::Unreadable, "FileNotRegular"},
        {m_folder.path(), OpenFileResult::Unreadable, "FileNotRegular"},
        {file(u"pipe.lx3"_s), OpenFileResult::Unreadable, "FileNotRegular"},
        {file(u"zero.lx3"_s), OpenFileResult::Unreadable, "FileNotRegular"},
        {u"/dev/zero"_s, OpenFileResult::Unreadable, "FileNotRegular"},
        {file(u"large.lx3"_s), OpenFileResult::Unreadable, "FileTooLarge"},
        {testsupport::dataFile(u"projects-broken/truncated.lx3"_s), OpenFileResult::NotAProject,
         "ProjectFileUnreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const OpenFileResult result = doc.OpenProjectFile(c.path);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.messageKey(), QLatin1String(c.messageKey));
        EXPECT_EQ(result.messageLine(), c.path + u": "_s + languageText(result.messageKey()));
        EXPECT_EQ(doc.GetScreenCount(), 1);
        EXPECT_NE(doc.GetRoot(0), nullptr);
        EXPECT_EQ(doc.GetRoot(1), nullptr);
    }
}

// A file that was moved keeps its old "filepath" inside; the document goes by the path it was
// opened from, so a second open of the same file is still refused.
TEST_F(Document, MovedFileIsKnownByThePathItWasOpenedFrom)
{
    CProjectDocument writer;
    addScreenAt(writer, u"old.lx3"_s);
    ASSERT_TRUE(writer.SaveAllScreens().ok());
    ASSERT_TRUE(QFile::rename(file(u"old.lx3"_s), file(u"moved.lx3"_s)));

    CProjectDocument doc;
    ASSERT_TRUE(doc.OpenProjectFile(file(u"moved.lx3"_s)));
    EXPECT_EQ(doc.GetScreen(0)->path, file(u"moved.lx3"_s));
    EXPECT_EQ(doc.OpenProjectFile(file(u"moved.lx3"_s)).status, OpenFileResult::AlreadyOpened);
}

TEST_F(Document, BrokenProjectFilesOpenWithDefaultsOrAreRefused)
{
    struct Case
    {
        const char* name;
        OpenFileResult::Status status;
    };
    const Case cases[] = {
        {"missing-keys.lx3", OpenFileResult::Opened},
        {"garbage-numbers.lx3", OpenFileResult::Opened},
        {"other-elements.lx3", OpenFileResult::Opened},
        {"truncated.lx3", OpenFileResult::NotAProject},
        {"empty.lx3", OpenFileResult::NotAProject},
        {"not-a-screen.lx3", OpenFileResult::NotAProject},
        {"binary.lx3", OpenFileResult::NotAProject},
    };
    for (const Case& c : cases) {
        const QString source = testsupport::dataFile(u"projects-broken/"_s + QLatin1String(c.name));
        const QByteArray before = readFile(source);
        CProjectDocument doc;
        const OpenFileResult result = doc.OpenProjectFile(source);
        EXPECT_EQ(result.status, c.status) << c.name;
        if (!result) {
            EXPECT_EQ(result.messageKey(), u"ProjectFileUnreadable") << c.name;
            EXPECT_EQ(doc.GetScreenCount(), 0) << c.name;
            continue;
        }
        // Whatever the file held, the checks and pictures work and the screen saves and reopens.
        CScreen& screen = *doc.GetScreen(0);
        int overlapping = -1;
        screen.FindOverlappingRegions(overlapping);
        screen.CreatePreviewBitmap(5, true);
        for (int p = 0; p < screen.GetProgramCount(); ++p) {
            AreaRect rect;
            doc.GetNewAreaRect(0, p, kDigitalClockArea, rect);
            doc.CheckAreaLimit(0, p, 7);
        }
        const QString copy = file(QLatin1String(c.name));
        ASSERT_TRUE(doc.SaveScreen(0, copy)) << c.name;
        CProjectDocument reopened;
        EXPECT_TRUE(reopened.OpenProjectFile(copy)) << c.name;
        EXPECT_EQ(readFile(source), before) << c.name;
    }
}

TEST_F(Document, MissingAndGarbageKeysReadAsZeroOrAsSafeDefaults)
{
    CProjectDocument doc;
    ASSERT_TRUE(doc.OpenProjectFile(testsupport::dataFile(u"projects-broken/missing-keys.lx3"_s)));
    const CScreen& missing = *doc.GetScreen(0);
    EXPECT_EQ(missing.cardType, 0);
    EXPECT_EQ(missing.zoom, 3);
    EXPECT_EQ(missing.width, 64);
    EXPECT_EQ(missing.controllerAddress, QByteArray());
    EXPECT_EQ(missing.networkMask, QByteArray("255.255.255.0"));
    const CProgram& program = *missing.GetProgram(0);
    EXPECT_EQ(program.PlayLength, 0);
    EXPECT_EQ(program.SundayEnbaled, 0);
    ASSERT_EQ(program.GetAreaCount(), 1);
    // An area without its keys: at the screen's edge, of the default size.
    const CRegion& area = *program.GetArea(0);
    EXPECT_EQ(area.GetRect(), (AreaRect{0, 0, 96, 48}));

    ASSERT_TRUE(
        doc.OpenProjectFile(testsupport::dataFile(u"projects-broken/garbage-numbers.lx3"_s)));
    const CScreen& garbage = *doc.GetScreen(1);
    EXPECT_EQ(garbage.zoom, 3);
    EXPECT_EQ(garbage.width, 128);
    EXPECT_EQ(garbage.height, 32);
    EXPECT_EQ(garbage.ghosting, 12);
    EXPECT_EQ(garbage.GetProgram(0)->WidthMagic, 0);
    const CRegion& wild = *garbage.GetProgram(0)->GetArea(0);
    EXPECT_GE(wild.GetX(), 0);
    EXPECT_LE(wild.GetX() + wild.GetWidth(), garbage.width);
    EXPECT_LE(wild.GetY() + wild.GetHeight(), garbage.height);
}

TEST_F(Document, SaveAllReportsEveryFailedFileAndKeepsItsPreviousContents)
{
    CProjectDocument doc;
    addScreenAt(doc, u"good.lx3"_s);
    CScreen* failing = addScreenAt(doc, u"bad.lx3"_s);
    CScreen* pathless = doc.AddScreen();
    pathless->SetFilePath({});
    addScreenAt(doc, u"last.lx3"_s);
    SaveReport first = doc.SaveAllScreens();
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_EQ(first.failures[0].screen, 2);
    const QByteArray badBefore = readFile(file(u"bad.lx3"_s));
    ASSERT_FALSE(badBefore.isEmpty());

    // A lone surrogate cannot be written as UTF-8: that one file fails, the others are saved.
    failing->SetAttribute(u"name"_s, QString(QChar(0xD800)));
    failing->unitBoardId = 7;
    doc.GetScreen(0)->unitBoardId = 8;
    doc.GetScreen(3)->unitBoardId = 9;
    const SaveReport report = doc.SaveAllScreens();
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.failures[0].screen, 1);
    EXPECT_EQ(report.failures[0].path, file(u"bad.lx3"_s));
    EXPECT_EQ(report.failures[1].screen, 2);
    EXPECT_EQ(report.failures[1].path, QString());
    EXPECT_EQ(SaveReport::messageKey(), u"ProjectSaveFailed");
    EXPECT_EQ(readFile(file(u"bad.lx3"_s)), badBefore);
    EXPECT_EQ(nodeText(*LoadedTree(file(u"good.lx3"_s)).root(), u"nUnitID"_s), u"8");
    EXPECT_EQ(nodeText(*LoadedTree(file(u"last.lx3"_s)).root(), u"nUnitID"_s), u"9");
}

TEST_F(Document, OpenFileListReopensTheScreensInOrder)
{
    CreateProjectFolders();
    const QString listPath = CProjectDocument::OpenFileListPath();
    ASSERT_TRUE(listPath.startsWith(GetProjectDirectory()));
    {
        CProjectDocument doc;
        addScreenAt(doc, u"one.lx3"_s)->unitBoardId = 1;
        addScreenAt(doc, u"two.lx3"_s)->unitBoardId = 2;
        ASSERT_TRUE(doc.SaveAllScreens().ok());
        ASSERT_TRUE(doc.SaveOpenFileList(listPath));
        EXPECT_FALSE(doc.SaveOpenFileList({}));
    }
    EXPECT_EQ(readFile(listPath), "<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n<root>\r\n"
                                  "<openfile>" +
                                      file(u"one.lx3"_s).toUtf8() + "</openfile>\r\n<openfile>" +
                                      file(u"two.lx3"_s).toUtf8() + "</openfile>\r\n</root>\r\n");
    CProjectDocument doc;
    const std::vector<OpenFileResult> results = doc.LoadOpenFileList();
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(doc.GetScreenCount(), 2);
    EXPECT_EQ(doc.GetScreen(0)->unitBoardId, 1);
    EXPECT_EQ(doc.GetScreen(1)->GetFilePath(), file(u"two.lx3"_s));

    // A path listed twice, a missing file, and then a broken list.
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(("<root><openfile>" + file(u"one.lx3"_s) + "</openfile><openfile>" +
                file(u"one.lx3"_s) + "</openfile><openfile>" + file(u"gone.lx3"_s) +
                "</openfile></root>")
                   .toUtf8());
    list.close();
    CProjectDocument twice;
    const std::vector<OpenFileResult> again = twice.LoadOpenFileList();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].messageKey(), u"AlreadyOpened");
    EXPECT_EQ(again[2].status, OpenFileResult::Missing);
    EXPECT_EQ(twice.GetScreenCount(), 1);

    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("<root><openfile>");
    list.close();
    CProjectDocument broken;
    EXPECT_TRUE(broken.LoadOpenFileList().empty());
    EXPECT_EQ(broken.GetScreenCount(), 0);
}

// Files read ahead on another thread open exactly as files read when they are opened: the same
// results in the same order, the same trees, and a file reached twice (once through a link) is
// still refused the second time.
TEST_F(Document, PrefetchedOpenFileListOpensAsReadingEachFileInTurn)
{
    CreateProjectFolders();
    const QString listPath = CProjectDocument::OpenFileListPath();
    {
        CProjectDocument doc;
        addScreenAt(doc, u"one.lx3"_s)->unitBoardId = 1;
        addScreenAt(doc, u"two.lx3"_s)->unitBoardId = 2;
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    ASSERT_TRUE(QFile::link(file(u"one.lx3"_s), file(u"link.lx3"_s)));
    QFile broken(file(u"broken.lx3"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Node Level=\"1\" Type=\"0\"><Attribute Name=\"a\">1</Attribute>");
    broken.close();
    QFile large(file(u"large.lx3"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kMaxXmlFileBytes + 1));
    large.close();
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    QByteArray entries;
    QStringList listed;
    for (const QString& name : {u"one.lx3"_s, u"link.lx3"_s, u"gone.lx3"_s, u"broken.lx3"_s,
                                u"large.lx3"_s, u"two.lx3"_s, u"one.lx3"_s}) {
        entries += "<openfile>" + file(name).toUtf8() + "</openfile>";
        listed << file(name);
    }
    list.write("<root>" + entries + "</root>");
    list.close();

    CProjectDocument inTurn;
    const std::vector<OpenFileResult> expected = inTurn.LoadOpenFileList();
    CProjectDocument ahead;
    EXPECT_EQ(ahead.PrefetchOpenFileList(), listed);
    const std::vector<OpenFileResult> results = ahead.LoadOpenFileList();

    ASSERT_EQ(results.size(), 7u);
    const OpenFileResult::Status statuses[] = {
        OpenFileResult::Opened,       OpenFileResult::AlreadyOpened, OpenFileResult::Missing,
        OpenFileResult::NotAProject,  OpenFileResult::Unreadable,    OpenFileResult::Opened,
        OpenFileResult::AlreadyOpened};
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].status, statuses[i]) << i;
        EXPECT_EQ(expected[i].status, statuses[i]) << i;
        EXPECT_EQ(results[i].messageKey(), expected[i].messageKey()) << i;
        EXPECT_EQ(results[i].index, expected[i].index) << i;
    }
    EXPECT_EQ(results[4].messageKey(), u"FileTooLarge"_s) << "the reason read ahead";
    ASSERT_EQ(ahead.GetScreenCount(), 2);
    for (int screen = 0; screen < 2; ++screen)
        EXPECT_EQ(treeText(*ahead.GetRoot(screen)), treeText(*inTurn.GetRoot(screen)));
    EXPECT_EQ(ahead.GetScreen(1)->unitBoardId, 2);

    // A file written after it was read ahead is opened as it is now.
    CProjectDocument changed;
    changed.PrefetchOpenFileList();
    ahead.GetScreen(1)->unitBoardId = 7;
    ASSERT_TRUE(ahead.SaveAllScreens().ok());
    changed.LoadOpenFileList();
    ASSERT_EQ(changed.GetScreenCount(), 2);
    EXPECT_EQ(changed.GetScreen(1)->unitBoardId, 7);

    // A prefetch that is never used is stopped and freed with the document.
    CProjectDocument unused;
    unused.PrefetchOpenFileList();
}

TEST_F(Document, SwappedProgramsAreSavedInTheirNewOrder)
{
    CProjectDocument doc;
    CScreen* screen = addScreenAt(doc, u"swap.lx3"_s);
    screen->AddProgram()->PlayLength = 2;
    screen->AddProgram()->PlayLength = 3;
    screen->GetProgram(0)->PlayLength = 1;
    doc.SwapProgramOrder(0, 0, 2);
    doc.SwapProgramOrder(5, 0, 1); // a screen out of range: nothing
    doc.SwapProgramOrder(0, 0, 9); // a program out of range: nothing
    ASSERT_TRUE(doc.SaveAllScreens().ok());

    LoadedTree tree(file(u"swap.lx3"_s));
    QStringList lengths;
    for (const AttributeNode* program : tree.root()->children())
        lengths << nodeText(*program, u"PlayLength"_s);
    EXPECT_EQ(lengths, (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(screen->GetProgram(0)->PlayLength, 1);
}

TEST_F(Document, CopiesOfScreensProgramsAndAreasTakeTheirCurrentValues)
{
    CProjectDocument doc;
    EXPECT_EQ(doc.NewScreen(), nullptr);
    CScreen* source = addScreenAt(doc, u"source.lx3"_s);
    source->width = 96; // not saved yet
    CProgram* program = source->GetProgram(0);
    program->PlayLength = 42;
    placeArea(*program, 4, 8, 8, 40, 20);
    doc.SetCurrentScreen(source);

    CScreen* copy = doc.NewScreen();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 96);
    EXPECT_EQ(copy->GetFilePath(), source->GetFilePath());
    ASSERT_EQ(copy->GetProgramCount(), 1);
    EXPECT_EQ(copy->GetProgram(0)->PlayLength, 42);
    ASSERT_EQ(copy->GetProgram(0)->GetAreaCount(), 1);
    EXPECT_EQ(copy->GetProgram(0)->GetArea(0)->GetRect(), (AreaRect{24, 24, 120, 60}));
    EXPECT_GT(copy->GetProgram(0)->node()->order, program->node()->order);

    // The copy is a screen of its own: removing the source leaves it whole.
    doc.RemoveScreen(0);
    EXPECT_EQ(doc.GetCurrentScreen(), nullptr);
    ASSERT_EQ(doc.GetScreenCount(), 1);
    EXPECT_EQ(doc.GetProgram(0, 0)->GetArea(0)->GetWidth(), 40);
    EXPECT_EQ(doc.GetArea(0, 0, 1), nullptr);
    EXPECT_EQ(doc.GetArea(-1, 0, 0), nullptr);
}

TEST_F(Document, CheckAreaLimitAnswersInRuleOrder)
{
    struct Case
    {
        const char* name;
        int cardType;
        int programFlag;
        std::vector<int> kinds; // the areas the program holds
        int kind;               // the area asked for
        int result;
    };
    const Case cases[] = {
        {"room left", 24, 0, {1, 2}, 3, kAreaAllowed},
        {"model maximum of 8", 24, 0, {1, 1, 1, 1, 1, 1, 1, 1}, 1, kAreaCountAtMaximum},
        {"unknown model: first row's 3", 9, 0, {1, 1, 1}, 1, kAreaCountAtMaximum},
        {"cross program holds one already", 24, 1, {1}, 1, kAreaCountAtMaximum},
        {"cross program, clock", 24, 1, {}, 4, kAreaKindNotForCross},
        {"cross program, multi-colour text", 24, 1, {}, 8, kAreaAllowed},
        {"cross program, temperature", 24, 1, {}, 7, kAreaKindNotForCross},
        {"humidity after temperature", 24, 0, {7}, 12, kAreaSensorKindTaken},
        {"temperature after humidity", 24, 0, {12}, 7, kAreaSensorKindTaken},
        {"first temperature", 24, 0, {1, 4}, 7, kAreaAllowed},
    };
    for (const Case& c : cases) {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->cardType = c.cardType;
        CProgram* program = screen->AddProgram();
        for (int kind : c.kinds)
            program->AddArea(kind);
        program->nProgramFlag = c.programFlag;
        EXPECT_EQ(doc.CheckAreaLimit(0, 0, c.kind), c.result) << c.name;
        EXPECT_EQ(program->GetAreaCount(), int(c.kinds.size())) << c.name;
    }
    CProjectDocument empty;
    EXPECT_EQ(empty.CheckAreaLimit(0, 0, 1), kAreaCountAtMaximum);
    EXPECT_EQ(AreaLimitMessageKey(kAreaSensorKindTaken), u"PannelFill");
    EXPECT_EQ(AreaLimitMessageKey(kAreaAllowed), QString());
}

TEST(ItemIndex, Levels)
{
    const std::pair<ItemIndex, int> cases[] = {
        {{0, -1, -1}, 0}, {{0, 2, -1}, 1},    {{0, 2, 3}, 2},
        {{2, -1, 5}, 2},  {{-1, -1, -1}, -1}, {{-1, 3, -1}, 2},
    };
    for (const auto& [index, level] : cases)
        EXPECT_EQ(index.GetLevel(), level) << index.screen << index.program << index.area;
}

// The program tree as the document sees it: items in tree order with their state.
class FakeTree : public TreeStateView
{
public:
    std::vector<TreeItemState> GetItemStates() const override { return items; }
    void ExpandItem(const ItemIndex& item) override { expanded.push_back(item); }
    void SetItemImage(const ItemIndex& item, int image) override
    {
        images.push_back({item, image});
    }
    void SelectItem(const ItemIndex& item) override { selected = item; }

    std::vector<TreeItemState> items;
    std::vector<ItemIndex> expanded;
    std::vector<std::pair<ItemIndex, int>> images;
    ItemIndex selected{9, 9, 9};
};

TEST_F(Document, TreeStateIsKeptInTheFilesAndRestored)
{
    FakeTree tree;
    tree.items = {
        {{0, -1, -1}, true, false},  {{0, 0, -1}, true, false},  {{0, 0, 0}, false, true},
        {{1, -1, -1}, false, false}, {{1, 0, -1}, false, false},
    };
    {
        CProjectDocument doc;
        doc.SetTreeStateView(&tree);
        addScreenAt(doc, u"a.lx3"_s)->GetProgram(0)->AddArea(1);
        CScreen* cross = addScreenAt(doc, u"b.lx3"_s);
        cross->screenType = 1;
        cross->GetProgram(0)->nProgramFlag = 1;
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    CProjectDocument doc;
    doc.SetTreeStateView(&tree);
    ASSERT_TRUE(doc.OpenProjectFile(file(u"a.lx3"_s)));
    ASSERT_TRUE(doc.OpenProjectFile(file(u"b.lx3"_s)));
    EXPECT_EQ(doc.GetScreen(0)->expandedInTree, 1);
    EXPECT_EQ(doc.GetArea(0, 0, 0)->IsSelected(), 1);

    doc.RestoreTreeState(-1);
    EXPECT_EQ(tree.expanded, (std::vector<ItemIndex>{{0, -1, -1}, {0, 0, -1}}));
    EXPECT_EQ(tree.images,
              (std::vector<std::pair<ItemIndex, int>>{
                  {{0, -1, -1}, 0}, {{0, 0, -1}, 1}, {{1, -1, -1}, 2}, {{1, 0, -1}, 3}}));
    EXPECT_EQ(tree.selected, (ItemIndex{0, 0, 0})); // the area stored as selected

    tree.expanded.clear();
    doc.RestoreTreeState(1);
    EXPECT_TRUE(tree.expanded.empty());
    EXPECT_EQ(tree.selected, ItemIndex{}); // nothing of screen 1 was selected: the root item
}

} // namespace
