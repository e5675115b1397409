// The tree's commands: delete with re-indexing, copy and paste with their level rules and limits,
// moving programs, renaming, and the files that saving, saving as and opening write and read.

#include "editor/tree/tree_commands.h"
#include "model/project/program.h"
#include "model/tree/attribute_node.h"
#include "platform/app_folders.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/scratch_file_system.h"
#include "xml/xml_input_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::TreeFixture;

QString projectFile(const QString& name)
{
    return GetProjectDirectory() + u'/' + name + u".lx3"_s;
}

// The project files of the project folder, hidden ones included, by name.
QStringList projectFiles()
{
    return QDir(GetProjectDirectory())
        .entryList({u"*.lx3"_s}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Every file below `folder` (hidden ones included) with its bytes, by relative path.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = testsupport::readFile(path);
    }
    return files;
}

// The files the open-file list names, as the next start reads them.
QStringList openFileList()
{
    CProjectDocument document;
    QStringList paths;
    for (const OpenFileResult& result : document.LoadOpenFileList())
        paths.append(result.path);
    return paths;
}

// The program names of a project file in the order it stores them.
QStringList storedProgramNames(const QString& path)
{
    CProjectDocument document;
    if (!document.OpenProjectFile(path))
        return {u"<unreadable>"_s};
    std::vector<CProgram*> programs;
    for (const auto& program : document.GetScreen(0)->programs())
        programs.push_back(program.get());
    QStringList names;
    for (CProgram* program : programs)
        names.append(program->node()->GetAttribute(u"name"_s));
    return names;
}

TEST(TreeCommands, DeleteLowersTheIndicesOfLaterObjectsAndSelectsANeighbour)
{
    TreeFixture f;
    f.addScreen(false, 3);
    // Two areas in the third program, whose indices must follow it.
    for (int a = 0; a < 2; ++a) {
        f.select({0, 2, -1});
        f.view.AddAreaNode(nullptr, 1);
        f.document.AddArea(0, 2, 1);
        f.view.SelectCurrentNode();
    }
    const QString thirdName = f.view.GetNodeText({0, 2, -1});
    f.select({0, 1, -1});
    f.prompts.answer = false;
    f.view.commands().OnEditClear();
    EXPECT_EQ(f.prompts.asked, QStringList{u"DeleteThisProgram"_s});
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 3);

    f.prompts.answer = true;
    f.view.commands().OnEditClear();
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 2);
    EXPECT_EQ(f.view.GetNodeText({0, 1, -1}), thirdName);
    EXPECT_NE(f.node({0, 1, 1}), nullptr);
    EXPECT_EQ(f.document.GetProgram(0, 1)->GetAreaCount(), 2);
    // The next sibling took the selection.
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, 1, -1}));
    f.expectTreeMatchesDocument();
}

TEST(TreeCommands, DeleteAfterAMoveReindexesByVectorPositionNotTreeOrder)
{
    TreeFixture f;
    f.addScreen(false, 3);
    const QString third = f.view.GetNodeText({0, 2, -1});
    f.select({0, 2, -1});
    f.view.commands().OnMoveUp();
    f.view.commands().OnMoveUp();
    // The tree shows the third program first; its index is still 2.
    EXPECT_EQ(f.view.tree()->topLevelItem(0)->child(0)->text(0), third);
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, 2, -1}));

    f.select({0, 1, -1});
    f.view.commands().OnEditClear();
    EXPECT_EQ(f.view.GetNodeText({0, 1, -1}), third);
    f.expectTreeMatchesDocument();
}

TEST(TreeCommands, DeletingTheLastNodeEmptiesTheSelection)
{
    TreeFixture f;
    f.addScreen(false, 1);
    std::vector<ItemIndex> shown;
    QObject::connect(&f.events, &EditorEvents::selectionChanged,
                     [&](ItemIndex item) { shown.push_back(item); });
    f.select({0, -1, -1});
    f.view.commands().OnEditClear();
    EXPECT_EQ(f.prompts.asked.last(), u"DeleteThisFile"_s);
    EXPECT_EQ(f.document.GetScreenCount(), 0);
    EXPECT_EQ(f.view.tree()->topLevelItemCount(), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), ItemIndex{});
    // Nothing selected: nothing to delete, nothing asked.
    f.prompts.asked.clear();
    f.view.commands().OnEditClear();
    EXPECT_TRUE(f.prompts.asked.isEmpty());
}

TEST(TreeCommands, TheNodeSelectedAfterADeleteIsHandledInFullThoughItTookTheSameIndex)
{
    TreeFixture f;
    f.addScreen(false, 1);
    f.addScreen(true, 1);
    std::vector<int> types;
    QObject::connect(&f.events, &EditorEvents::screenTypeChanged,
                     [&](int type) { types.push_back(type); });
    f.select({0, -1, -1});
    types.clear();
    f.view.commands().OnEditClear();
    // The cross-shaped screen is {0, -1, -1} now, as the deleted screen was.
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, -1, -1}));
    EXPECT_EQ(types, std::vector<int>{1});

    std::vector<ItemIndex> shown;
    QObject::connect(&f.events, &EditorEvents::selectionChanged,
                     [&](ItemIndex item) { shown.push_back(item); });
    f.view.ClearTree();
    EXPECT_EQ(shown, std::vector<ItemIndex>{ItemIndex{}});
}

TEST(TreeCommands, PasteFollowsTheLevelsOfTheCopyAndTheSelection)
{
    TreeFixture f;
    f.addScreen(false, 1, {1});
    f.addScreen(false, 1);
    f.select({0, 0, -1});
    f.view.commands().OnEditCopy();

    // A screen selected: the copy goes below it; a program selected: beside it.
    f.select({1, -1, -1});
    f.view.commands().OnEditPaste();
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{1, 1, -1}));
    f.select({1, 0, -1});
    f.view.commands().OnEditPaste();
    ASSERT_EQ(f.document.GetScreen(1)->GetProgramCount(), 3);
    EXPECT_EQ(f.document.GetProgram(1, 2)->GetAreaCount(), 1);
    f.expectTreeMatchesDocument();

    // An area selected does not fit a program: the copy is forgotten until the next Copy.
    f.select({0, 0, 0});
    f.view.commands().OnEditPaste();
    EXPECT_EQ(f.view.commands().copiedItem(), nullptr);
    f.select({1, -1, -1});
    f.view.commands().OnEditPaste();
    EXPECT_EQ(f.document.GetScreen(1)->GetProgramCount(), 3);

    // Deleting the copied node's screen turns Paste off.
    f.select({1, 2, -1});
    f.view.commands().OnEditCopy();
    EXPECT_TRUE(f.view.commands().canPaste());
    f.select({1, -1, -1});
    f.view.commands().OnEditClear();
    EXPECT_FALSE(f.view.commands().canPaste());
    f.expectTreeMatchesDocument();
}

TEST(TreeCommands, PastedScreensAreNamedByTheirCopyNumberAndKeepTheSourcesOrder)
{
    TreeFixture f;
    f.addScreen(false, 3);
    f.select({0, 2, -1});
    f.view.commands().OnMoveUp();
    const QString source = f.view.GetScreenNodeText(0);
    ASSERT_TRUE(f.view.commands().SaveAll());
    // A file of another project with the first copy's name, which no save may overwrite.
    ASSERT_TRUE(testsupport::writeFile(projectFile(source + u"(0)"_s), "foreign"));
    f.select({0, -1, -1});
    f.view.commands().OnEditCopy();
    for (int i = 0; i < 2; ++i) {
        f.select({0, -1, -1});
        f.view.commands().OnEditPaste();
    }
    EXPECT_EQ(f.view.rootTexts(), (QStringList{source, source + u"(0)"_s, source + u"(1)"_s}));
    f.expectTreeMatchesDocument();
    ASSERT_TRUE(f.view.commands().SaveAll());
    const QStringList order = storedProgramNames(projectFile(source));
    EXPECT_EQ(order, (QStringList{u"Program-1"_s, u"Program-3"_s, u"Program-2"_s}));
    EXPECT_EQ(storedProgramNames(projectFile(source + u"(1)"_s)), order);
    EXPECT_EQ(testsupport::readFile(projectFile(source + u"(0)"_s)), "foreign");
    EXPECT_EQ(f.document.GetScreen(0)->GetFilePath(), projectFile(source));
    EXPECT_EQ(storedProgramNames(f.document.GetScreen(1)->GetFilePath()), order);
}

TEST(TreeCommands, PasteRespectsTheProgramAndAreaLimits)
{
    TreeFixture f;
    f.addScreen(false, 240, {7});
    f.addScreen(false, 1, {12});
    f.addScreen(true, 1);
    f.addScreen(true, 1, {1});
    f.select({0, 0, -1});
    f.view.commands().OnEditCopy();
    f.select({0, -1, -1});
    f.view.commands().OnEditPaste();
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 241);
    f.select({0, -1, -1});
    f.view.commands().OnEditPaste();
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 241);
    EXPECT_EQ(f.prompts.told, QStringList{u"NumberOfProgramHasReachedItsMaximum"_s});

    struct Case
    {
        ItemIndex copied;
        ItemIndex target;
        QString refusal;
    } const cases[] = {
        {{0, 0, 0}, {1, 0, -1}, u"PannelFill"_s},     // temperature beside temp-humidity
        {{0, 0, 0}, {2, 0, -1}, u"CrossNoSupport"_s}, // no temperature on a cross screen
        {{3, 0, 0}, {3, 0, -1}, u"NumberOfRegionHasReachedItsMaximum"_s}, // one area there
    };
    for (const Case& c : cases) {
        f.prompts.told.clear();
        f.select(c.copied);
        f.view.commands().OnEditCopy();
        f.select(c.target);
        const int before = f.document.GetProgram(c.target.screen, 0)->GetAreaCount();
        f.view.commands().OnEditPaste();
        EXPECT_EQ(f.prompts.told, QStringList{c.refusal});
        EXPECT_EQ(f.document.GetProgram(c.target.screen, 0)->GetAreaCount(), before);
    }
    f.expectTreeMatchesDocument();
}

TEST(TreeCommands, MovesApplyToProgramsOnlyAndTheMenuSaysSo)
{
    TreeFixture f;
    f.addScreen(false, 2, {1});
    const QStringList before = {f.view.GetNodeText({0, 0, -1}), f.view.GetNodeText({0, 1, -1})};
    for (const ItemIndex& index : {ItemIndex{0, 0, -1}, ItemIndex{0, -1, -1}, ItemIndex{0, 0, 0}}) {
        f.select(index);
        f.view.commands().OnMoveUp();
        QMenu menu;
        f.view.commands().FillContextMenu(menu);
        for (QAction* action : menu.actions()) {
            const unsigned id = action->data().toUInt();
            if (id == TreeCommands::kMoveUpCommand || id == TreeCommands::kMoveDownCommand) {
                EXPECT_EQ(action->isEnabled(), index.GetLevel() == 1);
            }
        }
    }
    f.select({0, 1, -1});
    f.view.commands().OnMoveDown();
    QTreeWidgetItem* screen = f.view.tree()->topLevelItem(0);
    EXPECT_EQ(screen->child(0)->text(0), before[0]);
    EXPECT_EQ(screen->child(1)->text(0), before[1]);
}

TEST(TreeCommands, ARenameMovesTheScreensFileToItsNewName)
{
    TreeFixture f;
    f.addScreen(false, 2);
    f.addScreen(false, 1);
    ASSERT_TRUE(f.view.commands().SaveAll());

    // The user's edit of the label ends with the new text; the forbidden characters go.
    f.node({0, -1, -1})->setText(0, u"Ha:ll"_s);
    EXPECT_TRUE(f.prompts.told.isEmpty()) << f.prompts.told.join(u' ').toStdString();
    EXPECT_EQ(f.view.GetScreenNodeText(0), u"Ha:ll"_s);
    EXPECT_EQ(projectFiles(), (QStringList{u"Hall.lx3"_s, u"Screen-2.lx3"_s}));
    EXPECT_EQ(f.document.GetScreen(0)->GetFilePath(), projectFile(u"Hall"_s));
    // The file holds the screen under its new name, and the next start opens it.
    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OpenProjectFile(projectFile(u"Hall"_s)));
    EXPECT_EQ(reopened.GetScreen(0)->GetAttribute(u"name"_s), u"Hall"_s);
    EXPECT_EQ(reopened.GetScreen(0)->GetProgramCount(), 2);
    EXPECT_EQ(openFileList(), (QStringList{projectFile(u"Hall"_s), projectFile(u"Screen-2"_s)}));

    // The next save keeps to the new file.
    ASSERT_TRUE(f.view.commands().SaveAll());
    EXPECT_EQ(projectFiles(), (QStringList{u"Hall.lx3"_s, u"Screen-2.lx3"_s}));
    // A program may share its name.
    f.node({1, 0, -1})->setText(0, u"Hall"_s);
    EXPECT_EQ(f.view.GetNodeText({1, 0, -1}), u"Hall"_s);
}

TEST(TreeCommands, ANameThatCannotNameItsOwnFileIsRefusedAndChangesNothing)
{
    TreeFixture f;
    f.addScreen(false, 1);
    f.addScreen(false, 1);
    ASSERT_TRUE(f.view.commands().SaveAll());
    ASSERT_TRUE(testsupport::writeFile(projectFile(u"Other"_s), "another project"));
    const std::map<QString, QByteArray> before = filesUnder(f.dataHome.path());

    struct Case
    {
        QString text;
        QString refusal;
    } const cases[] = {
        {u"../../evil/x"_s, u"ScreenNameUnusable"_s},
        {u"a/b"_s, u"ScreenNameUnusable"_s},
        {u"a\\b"_s, u"ScreenNameUnusable"_s},
        {u""_s, u"ScreenNameUnusable"_s},
        {u"   "_s, u"ScreenNameUnusable"_s},
        {u"::"_s, u"ScreenNameUnusable"_s},
        {u"."_s, u"ScreenNameUnusable"_s},
        {u".."_s, u"ScreenNameUnusable"_s},
        {u"...."_s, u"ScreenNameUnusable"_s},
        {u".hidden"_s, u"ScreenNameUnusable"_s},
        {u":.hidden"_s, u"ScreenNameUnusable"_s}, // hidden once the colon goes
        {QString(300, u'x'), u"ScreenNameUnusable"_s},
        {u"Screen-1"_s, u"ScreenNameTaken"_s},  // another screen's name
        {u"Scr|een-1"_s, u"ScreenNameTaken"_s}, // the same file name
        {u"Other"_s, u"ScreenNameTaken"_s},     // the file of another project
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        f.prompts.told.clear();
        f.node({1, -1, -1})->setText(0, c.text);
        EXPECT_EQ(f.prompts.told, QStringList{c.refusal});
        EXPECT_EQ(f.view.GetScreenNodeText(1), u"Screen-2"_s);
        EXPECT_EQ(f.document.GetScreen(1)->GetAttribute(u"name"_s), u"Screen-2"_s);
        EXPECT_EQ(f.document.GetScreen(1)->GetFilePath(), projectFile(u"Screen-2"_s));
        EXPECT_EQ(filesUnder(f.dataHome.path()), before);
    }
}

TEST(TreeCommands, ARenameWhoseFileCannotBeWrittenKeepsTheOldFileAndName)
{
    testsupport::ScratchFileSystem disk{qint64(1024) * 1024};
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString();
    TreeFixture f;
    const testsupport::ScopedEnvironment home("XDG_DATA_HOME", disk.path().toLocal8Bit());
    CreateProjectFolders();
    f.addScreen(false, 1);
    ASSERT_TRUE(f.view.commands().SaveAll());
    const QByteArray saved = testsupport::readFile(projectFile(u"Screen-1"_s));
    ASSERT_FALSE(saved.isEmpty());

    ASSERT_TRUE(disk.setReadOnly(true));
    f.node({0, -1, -1})->setText(0, u"Hall"_s);
    EXPECT_EQ(f.prompts.told, QStringList{u"ProjectSaveFailed"_s});
    EXPECT_EQ(f.view.GetScreenNodeText(0), u"Screen-1"_s);
    EXPECT_EQ(f.document.GetScreen(0)->GetAttribute(u"name"_s), u"Screen-1"_s);
    EXPECT_EQ(f.document.GetScreen(0)->GetFilePath(), projectFile(u"Screen-1"_s));
    EXPECT_EQ(projectFiles(), QStringList{u"Screen-1.lx3"_s});
    EXPECT_EQ(testsupport::readFile(projectFile(u"Screen-1"_s)), saved);
    ASSERT_TRUE(disk.setReadOnly(false));
}

TEST(TreeCommands, SaveAsWritesACopyButNeverIntoAnotherOpenScreensFile)
{
    TreeFixture f;
    f.addScreen(false, 1);
    f.addScreen(false, 1);
    ASSERT_TRUE(f.view.commands().SaveAll());
    const QByteArray secondBefore = testsupport::readFile(projectFile(u"Screen-2"_s));

    f.select({0, 0, -1});
    f.prompts.fileAnswer = projectFile(u"Screen-2"_s);
    f.view.commands().SaveProjectAs();
    EXPECT_EQ(f.prompts.dialogStart, projectFile(u"Screen-1"_s));
    EXPECT_EQ(f.prompts.told, QStringList{u"FileOfAnotherOpenScreen"_s});
    EXPECT_EQ(testsupport::readFile(projectFile(u"Screen-2"_s)), secondBefore);
}

// Open takes only ".lx3" files: a name typed without it gets it, and the file of the completed
// name is replaced only when the user says so.
TEST(TreeCommands, SaveAsCompletesTheProjectExtensionSoThatTheCopyOpensAgain)
{
    TreeFixture f;
    f.addScreen(false, 2);
    ASSERT_TRUE(f.view.commands().SaveAll());
    const QString typed = GetProjectDirectory() + u"/site"_s;
    const QString completed = typed + u".lx3"_s;
    ASSERT_TRUE(testsupport::writeFile(completed, "kept"));

    f.select({0, 1, -1});
    f.prompts.fileAnswer = typed;
    f.prompts.answer = false;
    f.view.commands().SaveProjectAs();
    EXPECT_EQ(f.prompts.asked, QStringList{u"FileExistsReplace"_s});
    EXPECT_EQ(testsupport::readFile(completed), "kept") << "No keeps the file";

    f.prompts.answer = true;
    f.view.commands().SaveProjectAs();
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(f.document.GetScreen(0)->GetFilePath(), projectFile(u"Screen-1"_s));
    EXPECT_TRUE(f.prompts.told.isEmpty()) << f.prompts.told.join(u' ').toStdString();

    f.view.ClearTree();
    f.prompts.fileAnswer = completed;
    f.view.commands().OpenProject();
    EXPECT_TRUE(f.prompts.told.isEmpty()) << f.prompts.told.join(u' ').toStdString();
    ASSERT_EQ(f.document.GetScreenCount(), 1);
    EXPECT_EQ(f.document.GetScreen(0)->GetProgramCount(), 2);
    EXPECT_EQ(f.document.GetScreen(0)->GetFilePath(), completed);
}

// The selection stored is the one shown when the project opens again, so that opening it and
// saving it without an edit writes the same bytes.
TEST(TreeCommands, TheSavedSelectionIsRestoredAndASaveWithoutAnEditKeepsTheBytes)
{
    const ItemIndex selections[] = {{0, 1, -1}, {0, 0, 0}, {0, -1, -1}};
    for (const ItemIndex& selected : selections) {
        SCOPED_TRACE(std::to_string(selected.program) + "," + std::to_string(selected.area));
        TreeFixture f;
        f.addScreen(false, 2, {1});
        f.select(selected);
        ASSERT_TRUE(f.view.commands().SaveAll());
        const QString path = projectFile(u"Screen-1"_s);
        const QByteArray saved = testsupport::readFile(path);

        f.view.ClearTree();
        ASSERT_TRUE(f.view.LoadProjectFile(path));
        EXPECT_EQ(f.view.GetSelectedIndices(), selected);
        ASSERT_TRUE(f.view.commands().SaveAll());
        EXPECT_EQ(testsupport::readFile(path), saved);
    }
}

TEST(TreeCommands, OpenStartsWhereTheLastDialogEnded)
{
    TreeFixture f;
    f.addScreen(false, 1);
    ASSERT_TRUE(f.view.commands().SaveAll());
    f.view.ClearTree();
    f.prompts.fileAnswer = projectFile(u"Screen-1"_s);
    f.view.commands().OpenProject();
    EXPECT_EQ(f.prompts.dialogStart, GetProjectDirectory());
    EXPECT_EQ(f.view.GetScreenNodeText(0), u"Screen-1"_s);
    f.prompts.fileAnswer.clear();
    f.view.commands().OpenProject();
    EXPECT_EQ(f.prompts.dialogStart, projectFile(u"Screen-1"_s));
    f.view.commands().OpenProject();
    EXPECT_EQ(f.prompts.dialogStart, GetProjectDirectory());
    EXPECT_EQ(f.document.GetScreenCount(), 1);

    // The same file through a link is open already.
    const QString link = f.dataHome.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(GetProjectDirectory(), link));
    f.prompts.fileAnswer = link + u"/./Screen-1.lx3"_s;
    f.view.commands().OpenProject();
    EXPECT_EQ(f.prompts.told, QStringList{u"AlreadyOpened"_s});
    EXPECT_EQ(f.document.GetScreenCount(), 1);
}

// Every file Open does not open is named with the reason, at once: a pipe or a device is never
// opened and a file over the size a project may have is never read.
TEST(TreeCommands, OpenSaysWhyAFileIsNotOpened)
{
    TreeFixture f;
    const QString folder = f.dataHome.path();
    const QString withoutExtension = folder + u"/site"_s;
    {
        CProjectDocument writer;
        writer.AddScreen()->SetFilePath(withoutExtension);
        ASSERT_TRUE(writer.SaveAllScreens().ok());
    }
    const QString pipe = folder + u"/pipe.lx3"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = folder + u"/large.lx3"_s;
    QFile largeFile(large);
    ASSERT_TRUE(largeFile.open(QIODevice::WriteOnly) && largeFile.resize(kMaxXmlFileBytes + 1));
    largeFile.close();
    const QString damaged = folder + u"/damaged.lx3"_s;
    ASSERT_TRUE(testsupport::writeFile(damaged, "<Node Level=\"1\" Type=\"0\"><Attribute"));

    const std::pair<QString, QString> cases[] = {
        {folder + u"/gone.lx3"_s, u"ProjectFileMissing"_s},
        {withoutExtension, u"ProjectFileWrongExtension"_s},
        {pipe, u"FileNotRegular"_s},
        {u"/dev/zero"_s, u"FileNotRegular"_s},
        {GetProjectDirectory(), u"FileNotRegular"_s},
        {large, u"FileTooLarge"_s},
        {damaged, u"ProjectFileUnreadable"_s},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        f.prompts.told.clear();
        f.prompts.details.clear();
        f.prompts.fileAnswer = path;
        f.view.commands().OpenProject();
        EXPECT_EQ(f.prompts.told, QStringList{reason});
        EXPECT_EQ(f.prompts.details, QStringList{path});
        EXPECT_EQ(f.document.GetScreenCount(), 0);
        EXPECT_EQ(f.view.tree()->topLevelItemCount(), 0);
    }
}

} // namespace
