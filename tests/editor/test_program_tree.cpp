// The program tree pane: nodes built from a project of every kind of area, the selection notices
// in their order, and the programs' check boxes.

#include "editor/tree/tree_commands.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "tests/editor/editor_test_support.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using testsupport::TreeFixture;

TEST(ProgramTree, AProjectOfEveryKindOpensWithEachNodesPictureAndText)
{
    struct Language
    {
        QString name;
        QStringList areaTexts; // kinds 1 to 12
    } const languages[] = {
        {u"English"_s,
         {u"Single-line text-1"_s, u"Multi-line text-1"_s, u"Hypertext-1"_s, u"Digital clock-1"_s,
          u"Analog clock-1"_s, u"Count-1"_s, u"Temperature-1"_s, u"Colourful text-1"_s,
          u"Excel-1"_s, u"SWF-1"_s, u"Lunar calendar-1"_s, u"Temperature and humidity-1"_s}},
        {u"简体中文"_s,
         {u"单行文本-1"_s, u"多行文本-1"_s, u"图文-1"_s, u"数字时钟-1"_s, u"模拟时钟-1"_s,
          u"计时-1"_s, u"温度-1"_s, u"炫彩字-1"_s, u"Excel-1"_s, u"SWF-1"_s, u"农历-1"_s,
          u"温湿度-1"_s}},
    };
    for (const Language& language : languages) {
        TreeFixture f;
        testsupport::loadLanguage(language.name);
        f.addScreen(false, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        f.addScreen(true, 1);
        ASSERT_TRUE(f.view.commands().SaveAll());
        const QString screenText = f.view.GetScreenNodeText(0);
        const QString crossText = f.view.GetScreenNodeText(1);
        const QString programText = f.view.GetNodeText({0, 0, -1});

        f.view.ClearTree();
        EXPECT_EQ(f.document.GetScreenCount(), 0);
        EXPECT_EQ(f.view.tree()->topLevelItemCount(), 0);
        for (const QString& name : {screenText, crossText})
            ASSERT_TRUE(f.view.LoadProjectFile(GetProjectDirectory() + u'/' + name + u".lx3"_s));
        f.expectTreeMatchesDocument();
        EXPECT_TRUE(f.prompts.told.isEmpty());

        EXPECT_EQ(CProgramTree::ImageOf(f.node({0, -1, -1})), CProgramTree::kScreenImage);
        EXPECT_EQ(CProgramTree::ImageOf(f.node({1, -1, -1})), CProgramTree::kCrossScreenImage);
        EXPECT_EQ(CProgramTree::ImageOf(f.node({0, 0, -1})), CProgramTree::kProgramImage);
        EXPECT_EQ(CProgramTree::ImageOf(f.node({1, 0, -1})), CProgramTree::kCrossProgramImage);
        EXPECT_EQ(f.view.GetNodeText({0, 0, -1}), programText);
        for (int kind = 1; kind <= 12; ++kind) {
            const QTreeWidgetItem* area = f.node({0, 0, kind - 1});
            EXPECT_EQ(area->text(0), language.areaTexts[kind - 1]) << language.name.toStdString();
            EXPECT_EQ(CProgramTree::ImageOf(area), kind + 3);
            EXPECT_FALSE(area->icon(0).isNull()) << "kind " << kind;
        }
        // A file that is open already is told and opens nothing.
        EXPECT_FALSE(f.view.LoadProjectFile(GetProjectDirectory() + u'/' + screenText + u".lx3"_s));
        EXPECT_EQ(f.prompts.told, QStringList{u"AlreadyOpened"_s});
        EXPECT_EQ(f.view.tree()->topLevelItemCount(), 2);
    }
    testsupport::loadLanguage(u"English"_s);
}

struct Notice
{
    QString what;
    ItemIndex item;
    bool operator==(const Notice&) const = default;
};

TEST(ProgramTree, ASelectionChangeStoresTheEditorLeftBehindBeforeTheNewSelectionIsShown)
{
    TreeFixture f;
    f.addScreen(false, 2, {1});
    f.addScreen(true, 1);
    std::vector<Notice> notices;
    QObject::connect(&f.events, &EditorEvents::storeEditor, [&](ItemIndex item) {
        notices.push_back({u"store"_s, item});
    });
    QObject::connect(&f.events, &EditorEvents::selectionChanged, [&](ItemIndex item) {
        notices.push_back({u"show"_s, item});
    });
    QObject::connect(&f.events, &EditorEvents::screenTypeChanged, [&](int type) {
        notices.push_back({u"type"_s, {type, -1, -1}});
    });
    QObject::connect(&f.events, &EditorEvents::sendableProgramSelected, [&] {
        notices.push_back({u"sendable"_s, {}});
    });

    f.select({0, -1, -1});
    notices.clear();
    f.select({0, 0, 0});
    f.select({0, 1, -1});
    f.select({0, -1, -1});
    EXPECT_EQ(notices, (std::vector<Notice>{{u"show"_s, {0, 0, 0}},
                                            {u"store"_s, {0, 0, 0}},
                                            {u"show"_s, {0, 1, -1}},
                                            {u"sendable"_s, {}},
                                            {u"store"_s, {0, 1, -1}},
                                            {u"show"_s, {0, -1, -1}}}));
    // The toolbar is laid out again only when the screen's type changes.
    notices.clear();
    f.select({1, 0, -1});
    f.select({1, -1, -1});
    f.select({0, 0, -1});
    std::vector<int> types;
    for (const Notice& notice : notices) {
        if (notice.what == u"type"_s)
            types.push_back(notice.item.screen);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.view.GetSelectedIndices(), (ItemIndex{0, 0, -1}));
    EXPECT_EQ(f.view.GetSelectedProgramIndex(), (ItemIndex{0, 0, -1}));
    EXPECT_EQ(f.view.GetSelectedAreaIndex(), ItemIndex{});
}

TEST(ProgramTree, ProgramBoxesFollowTheModeAndAClickOnABoxChangesItsProgramAtOnce)
{
    TreeFixture f;
    f.addScreen(false, 2);
    CProgram* first = f.document.GetProgram(0, 0);
    QTreeWidgetItem* firstNode = f.node({0, 0, -1});
    EXPECT_FALSE(firstNode->data(0, Qt::CheckStateRole).isValid()) << "no box without the mode";

    f.view.OnCheckProgram();
    EXPECT_TRUE(theSystemSettings().checkProgramMode);
    ASSERT_EQ(firstNode->checkState(0), Qt::Checked);
    // The user's click on the box: the tree toggles it, the program follows.
    firstNode->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(first->ProgramCheck, 0);
    EXPECT_FALSE(CProgramTree::IsTicked(firstNode));
    // A new label is no click on the box.
    firstNode->setText(0, u"Renamed"_s);
    EXPECT_EQ(first->ProgramCheck, 0);

    // Off and on again: every program is ticked.
    f.view.OnCheckProgram();
    f.view.OnCheckProgram();
    EXPECT_EQ(first->ProgramCheck, 1);
    EXPECT_EQ(firstNode->checkState(0), Qt::Checked);
    f.view.OnCheckProgram();
    EXPECT_FALSE(theSystemSettings().checkProgramMode);
}

// The whole tree built again from the document: the same nodes with their texts, and program
// boxes that show the saved tick in the check-program mode and answer a click on them.
TEST(ProgramTree, ARebuiltTreeShowsEveryNodeAndItsProgramBoxAsSaved)
{
    struct Case
    {
        bool checkMode;
        int programCheckAfter;                  // of the unticked program
        std::optional<Qt::CheckState> boxShown; // of its node
    } const cases[] = {{true, 0, Qt::Unchecked}, {false, 1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkMode);
        TreeFixture f;
        f.addScreen(false, 2, {1, 4});
        f.addScreen(true, 1);
        f.view.SetCheckProgramState(c.checkMode);
        // Saving gives the objects the names their nodes show.
        ASSERT_TRUE(f.view.commands().SaveAll());
        f.document.GetProgram(0, 1)->ProgramCheck = 0;
        const QStringList textsBefore = {
            f.view.GetScreenNodeText(0), f.view.GetNodeText({0, 1, -1}),
            f.view.GetNodeText({0, 0, 1}), f.view.GetScreenNodeText(1)};
        f.view.SetDeleting(true);
        f.view.tree()->clear();
        f.view.SetDeleting(false);

        f.view.RebuildTree();
        f.expectTreeMatchesDocument();
        EXPECT_EQ((QStringList{f.view.GetScreenNodeText(0), f.view.GetNodeText({0, 1, -1}),
                               f.view.GetNodeText({0, 0, 1}), f.view.GetScreenNodeText(1)}),
                  textsBefore);
        QTreeWidgetItem* unticked = f.node({0, 1, -1});
        EXPECT_EQ(f.document.GetProgram(0, 1)->ProgramCheck, c.programCheckAfter);
        const QVariant box = unticked->data(0, Qt::CheckStateRole);
        EXPECT_EQ(box.isValid() ? std::optional(box.value<Qt::CheckState>()) : std::nullopt,
                  c.boxShown);
        if (c.checkMode) {
            unticked->setCheckState(0, Qt::Checked);
            EXPECT_EQ(f.document.GetProgram(0, 1)->ProgramCheck, 1);
        }
    }
}

TEST(ProgramTree, TheCurrentNodeStaysShownSelectedAndALabelBeingEditedIsSaved)
{
    TreeFixture f;
    f.addScreen(false, 1);
    f.select({0, -1, -1});
    // A click on empty space or a Ctrl+click on the node clears Qt's selection.
    f.view.tree()->clearSelection();
    EXPECT_TRUE(f.node({0, -1, -1})->isSelected());

    f.view.commands().OnRename();
    auto* editor =
        qobject_cast<QLineEdit*>(f.view.tree()->indexWidget(f.view.tree()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(u"Hall"_s);
    ASSERT_TRUE(f.view.commands().SaveAll());
    EXPECT_EQ(f.view.GetScreenNodeText(0), u"Hall"_s);
    EXPECT_TRUE(QFileInfo::exists(GetProjectDirectory() + u"/Hall.lx3"_s));
}

TEST(ProgramTree, AScreenFromFoundParametersTakesItsMediumAPortAndAFirstProgram)
{
    TreeFixture f;
    ScreenInfo params;
    params.cardType = 24;
    params.width = 256;
    const ItemIndex added = f.view.AddScreenFromParameters(
        params, -1, [](ScreenInfo& screen) { screen.serialDeviceId = 7; });
    EXPECT_EQ(added, (ItemIndex{0, -1, -1}));
    const CScreen* screen = f.document.GetScreen(0);
    EXPECT_EQ(screen->width, 256);
    EXPECT_NE(screen->communicationType, -1);
    EXPECT_EQ(screen->serialDeviceId, 7);
    ASSERT_EQ(screen->GetProgramCount(), 1);
    f.expectTreeMatchesDocument();
    EXPECT_EQ(f.view.GetScreenNodeText(0), u"Screen-1"_s);
    EXPECT_EQ(f.view.GetNodeText({0, 0, -1}), u"Program-1"_s);
}

} // namespace
