#include "tests/editor/editor_test_support.h"

#include "editor/tree/tree_nodes.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace testsupport {

void loadLanguage(const QString& name)
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(name);
}

void RecordingPrompts::Tell(QWidget*, const QString& key, const QString& detail)
{
    told.append(key);
    details.append(detail);
}

void RecordingPrompts::TellAfter(QWidget*, const QString& lead, const QString& key)
{
    leads.append(lead);
    told.append(key);
}

bool RecordingPrompts::AskYesNo(QWidget*, const QString& key, const QString&)
{
    asked.append(key);
    return answer;
}

PromptAnswer RecordingPrompts::AskYesNoCancel(QWidget*, const QString& key)
{
    asked.append(key);
    return threeWayAnswer;
}

QString RecordingPrompts::ChooseFileToOpen(QWidget*, const QString& start, const QString&)
{
    dialogStart = start;
    return fileAnswer;
}

QString RecordingPrompts::ChooseFileToSave(QWidget*, const QString& proposed, const QString&)
{
    dialogStart = proposed;
    return fileAnswer;
}

TreeFixture::TreeFixture()
    : environment("XDG_DATA_HOME", dataHome.path().toLocal8Bit())
    , view(document, events, prompts)
{
    loadLanguage(QStringLiteral("English"));
    CreateProjectFolders();
    view.resize(300, 400);
    view.show();
}

int TreeFixture::addScreen(bool cross, int programs, const std::vector<int>& areaKinds)
{
    const ItemIndex screen = *view.AddScreenNode(cross);
    document.AddScreen()->screenType = cross ? 1 : 0;
    view.SelectCurrentNode();
    for (int p = 0; p < programs; ++p) {
        select(screen);
        view.AddProgramNode(cross);
        document.AddProgram(screen.screen)->nProgramFlag = cross ? 1 : 0;
        view.SelectCurrentNode();
    }
    for (int kind : areaKinds) {
        select({screen.screen, 0, -1});
        view.AddAreaNode(nullptr, kind);
        document.AddArea(screen.screen, 0, kind);
        view.SelectCurrentNode();
    }
    return screen.screen;
}

void TreeFixture::expectTreeMatchesDocument() const
{
    int nodes = 0;
    int objects = 0;
    for (int s = 0; s < document.GetScreenCount(); ++s) {
        ++objects;
        EXPECT_NE(node({s, -1, -1}), nullptr) << "screen " << s;
        const CScreen* screen = document.GetScreen(s);
        for (int p = 0; p < screen->GetProgramCount(); ++p) {
            ++objects;
            EXPECT_NE(node({s, p, -1}), nullptr) << "program " << s << "," << p;
            const CProgram* program = screen->GetProgram(p);
            for (int a = 0; a < program->GetAreaCount(); ++a) {
                ++objects;
                const QTreeWidgetItem* item = node({s, p, a});
                ASSERT_NE(item, nullptr) << "area " << s << "," << p << "," << a;
                EXPECT_EQ(CProgramTree::ImageOf(item),
                          program->GetArea(a)->kind() + CProgramTree::kAreaImageOffset);
            }
        }
    }
    for (int i = 0; i < view.tree()->topLevelItemCount(); ++i)
        ForEachInSubtree(view.tree()->topLevelItem(i), [&](QTreeWidgetItem*) { ++nodes; });
    EXPECT_EQ(nodes, objects);
}

} // namespace testsupport
