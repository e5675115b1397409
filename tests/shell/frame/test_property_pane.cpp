// The property pane with the fake item plug-ins: the panel of each kind of selection, the
// area's editor bound and shown, storing back, and an area whose plug-in is missing.

#include "controls/property_panels.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "shell/app/item_plugin_host.h"
#include "shell/frame/property_pane.h"
#include "tests/fake-plugins/fake_plugin_control.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using fakeplugins::takeCalls;
using testing::Contains;
using testing::ElementsAre;

class RecordingProgramPanel : public ProgramPanel
{
public:
    void SetProgram(CProgram* program, int type) override
    {
        bound = program;
        colorType = type;
    }
    void SaveToProgram() override { ++saves; }
    CProgram* bound = nullptr;
    int colorType = -1;
    int saves = 0;
};

class PropertyPaneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        document.AddScreen();
        document.AddProgram(0);
        document.AddArea(0, 0, 1); // single-line text: Scribelet
        document.AddArea(0, 0, 9); // Excel: its plug-in is not delivered
        pane.SetPanels(new ScreenPanel, programPanel);
        pane.resize(400, 200);
        pane.show();
        fakeplugins::clearCalls();
    }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    CProjectDocument document;
    QWidget canvas;
    CPropertyPane pane{host, document, [] { return QStringLiteral("English"); }};
    RecordingProgramPanel* programPanel = new RecordingProgramPanel;
};

TEST_F(PropertyPaneTest, EachSelectionShowsItsPanelInPlaceOfThePreviousOne)
{
    EXPECT_EQ(pane.currentPanel(), pane.emptyPage());
    // Before the program view names its canvas an area changes nothing: no editor is made that
    // could never tell the canvas of its changes.
    pane.ShowEditorForSelection({0, 0, 0});
    EXPECT_EQ(pane.currentPanel(), pane.emptyPage());
    EXPECT_EQ(host.GetEditorWindow(1), nullptr);
    EXPECT_TRUE(takeCalls().empty());
    pane.SetCanvas(&canvas);

    pane.ShowEditorForSelection({0, -1, -1});
    EXPECT_EQ(pane.currentPanel(), pane.screenPanel());
    EXPECT_TRUE(pane.screenPanel()->isVisible());
    EXPECT_FALSE(pane.emptyPage()->isVisible());

    // The program panel offers the colours of the program's screen.
    document.GetScreen(0)->color = 2;
    pane.ShowEditorForSelection({0, 0, -1});
    EXPECT_EQ(pane.currentPanel(), programPanel);
    EXPECT_EQ(programPanel->bound, document.GetProgram(0, 0));
    EXPECT_EQ(programPanel->colorType, 2);
    EXPECT_FALSE(pane.screenPanel()->isVisible());

    pane.ShowEditorForSelection({0, 0, 0});
    QWidget* editor = host.GetEditorWindow(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(pane.currentPanel(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->size(), pane.size());
    EXPECT_FALSE(programPanel->isVisible());
    EXPECT_THAT(takeCalls(), Contains("Scribelet LoadItem show 1"));

    // The area of a missing plug-in leaves the pane empty.
    pane.ShowEditorForSelection({0, 0, 1});
    EXPECT_EQ(pane.currentPanel(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(pane.emptyPage()->isVisible());
}

TEST_F(PropertyPaneTest, StoringGoesThroughTheEditorOrTheProgramPanel)
{
    pane.SetCanvas(&canvas);
    pane.ShowEditorForSelection({0, 0, 0});
    takeCalls();
    pane.StoreEditorIntoRegion({0, 0, 0});
    EXPECT_THAT(takeCalls(), ElementsAre("Scribelet StoreItem"));
    pane.StoreEditorIntoRegion({0, -1, -1});
    pane.StoreEditorIntoRegion({0, 0, 1});
    EXPECT_TRUE(takeCalls().empty());
    pane.StoreEditorIntoRegion({0, 0, -1});
    EXPECT_EQ(programPanel->saves, 1);

    // A program that is not there unbinds the panel, and nothing is stored for it.
    pane.ShowEditorForSelection({0, 0, -1});
    ASSERT_EQ(programPanel->bound, document.GetProgram(0, 0));
    for (const ItemIndex gone : {ItemIndex{0, 3, -1}, ItemIndex{2, 0, -1}}) {
        pane.LoadRegionIntoEditor(gone);
        EXPECT_EQ(programPanel->bound, nullptr);
        pane.StoreEditorIntoRegion(gone);
        EXPECT_EQ(programPanel->saves, 1);
    }
}

TEST_F(PropertyPaneTest, HiddenPanelsFollowThePanesSize)
{
    pane.resize(520, 180);
    EXPECT_EQ(programPanel->size(), QSize(520, 180));
    EXPECT_EQ(pane.screenPanel()->size(), QSize(520, 180));
    pane.ShowEditorForSelection({0, 0, -1});
    EXPECT_EQ(pane.currentPanel()->size(), QSize(520, 180));
}

// Panels larger than the pane scroll; the next object's panel opens at its top left, whether it
// is another panel or the same editor bound to another area.
TEST_F(PropertyPaneTest, AnotherObjectsPanelStartsAtItsTopLeft)
{
    document.AddArea(0, 0, 1);
    pane.SetCanvas(&canvas);
    pane.ShowEditorForSelection({0, 0, 0});
    QWidget* editor = host.GetEditorWindow(1);
    ASSERT_NE(editor, nullptr);
    for (QWidget* panel :
         {static_cast<QWidget*>(programPanel), static_cast<QWidget*>(pane.screenPanel()), editor})
        panel->setMinimumSize(900, 500);
    auto* scroller = pane.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    const auto scrollToBottomRight = [&] {
        QCoreApplication::processEvents();
        for (QScrollBar* bar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()}) {
            ASSERT_GT(bar->maximum(), 0);
            bar->setValue(bar->maximum());
        }
    };
    const auto scrolled = [&] {
        return QPoint(scroller->horizontalScrollBar()->value(),
                      scroller->verticalScrollBar()->value());
    };

    const ItemIndex next[] = {{0, 0, -1}, {0, -1, -1}, {0, 0, 0}, {0, 0, 2}, {0, 0, -1}};
    for (const ItemIndex selection : next) {
        SCOPED_TRACE(testing::Message()
                     << selection.screen << ',' << selection.program << ',' << selection.area);
        scrollToBottomRight();
        pane.ShowEditorForSelection(selection);
        QCoreApplication::processEvents();
        EXPECT_EQ(scrolled(), QPoint(0, 0));
    }
    // Shown again, as after a settings change, the same object keeps its place.
    scrollToBottomRight();
    const QPoint place = scrolled();
    pane.ShowEditorForSelection({0, 0, -1});
    QCoreApplication::processEvents();
    EXPECT_EQ(scrolled(), place);
}

} // namespace
