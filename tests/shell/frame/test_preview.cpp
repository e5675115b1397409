// The preview from the item toolbar in the main frame, with the fake item plug-ins whose areas
// play through the real area effect player: a program preview started by the button and stopped
// by its window's Stop button, by closing the window and by Escape, the players' frames in the
// preview window, a preview that cannot be built (overlapping areas among them), the whole-screen
// preview, and the program closed while a preview runs.

#include "controls/buttons/overlay_button.h"
#include "editor/canvas/screen_canvas.h"
#include "editor/canvas/screen_view.h"
#include "editor/preview/preview_controller.h"
#include "editor/preview/preview_window.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/item/area_kind.h"
#include "shell/frame/main_frame.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/fake-plugins/fake_plugin_log.h"
#include "tests/model/project/project_support.h"
#include "tests/player/area_block_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A block that shows `area` fully lit in one plane at once and then holds it.
QByteArray litBlock(const AreaGeometry& area)
{
    blocktest::Header header;
    header.area = area;
    header.display = 0;
    header.clear = 0;
    header.dwell = 255;
    const blocktest::Bytes bytes =
        blocktest::block(header, blocktest::frame(area, 1, [](int, int, int) { return true; }));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The toolbar's buttons that are enabled, the program menu button (hidden here) left out.
std::vector<int> enabledButtons(const CItemToolbar& toolbar)
{
    std::vector<int> ids;
    for (const ToolbarButton& row : ToolbarButtons()) {
        if (row.id != kProgramMenuButton && toolbar.button(row.id)->isEnabled())
            ids.push_back(row.id);
    }
    return ids;
}

QString labelOf(const OverlayButton* button)
{
    return button->text().trimmed().isEmpty() ? button->toolTip() : button->text();
}

// A 128 x 32 screen at zoom 3 whose ticked programs each hold a text area lit at (0, 0, 8, 4)
// and, in the first program, a hypertext area lit at (8, 0, 8, 4), both played by the fake
// plug-ins through the area effect player.
class PreviewTest : public testing::Test
{
protected:
    static constexpr AreaGeometry kTextArea{0, 0, 8, 4};
    static constexpr AreaGeometry kHypertextArea{8, 0, 8, 4};

    void SetUp() override
    {
        scribelet.setFrameBlock(litBlock(kTextArea));
        markleaf.setFrameBlock(litBlock(kHypertextArea));
        frame().show();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame().isVisible(); }));
    }

    void addScreen(int programs)
    {
        CProjectDocument& document = fixture->app().document();
        CScreen* screen = document.AddScreen();
        for (int i = 0; i < programs; ++i) {
            CProgram* program = document.AddProgram(0);
            program->ProgramCheck = 1;
            testsupport::placeArea(*program, 1, kTextArea.x, kTextArea.y, kTextArea.width,
                                   kTextArea.height);
        }
        testsupport::placeArea(*screen->GetProgram(0), 3, kHypertextArea.x, kHypertextArea.y,
                               kHypertextArea.width, kHypertextArea.height);
        frame().fileView()->BuildScreenNodes(0);
    }

    void select(const ItemIndex& item) { frame().fileView()->SelectItem(item); }
    CMainFrame& frame() { return fixture->frame(); }
    CItemToolbar& toolbar() { return *frame().itemToolBar(); }
    PreviewController& preview() { return toolbar().preview(); }
    void press() { toolbar().button(kPreviewButton)->click(); }
    // The Stop button of the open preview window.
    void pressStop() { preview().window()->stopButton()->click(); }

    // The menu bar and the three panes that a running preview disables.
    std::vector<bool> panesEnabled()
    {
        return {frame().menuBar()->isEnabled(),
                frame().pane(CMainFrame::kProgramTreePaneId)->isEnabled(),
                frame().pane(CMainFrame::kLogPaneId)->isEnabled(),
                frame().pane(CMainFrame::kPropertyPaneId)->isEnabled()};
    }
    int outstandingBlocks()
    {
        return scribelet.outstandingBuffers() + markleaf.outstandingBuffers();
    }

    // What every stopped preview leaves: no thread, no block, the main window given back with
    // the buttons of the selection's level (Excel's but one: no plug-in serves it).
    void expectStopped(const QPointer<PreviewWindow>& window)
    {
        EXPECT_FALSE(preview().running());
        EXPECT_EQ(WorkerThread::keptThreadCount(), 0);
        EXPECT_EQ(outstandingBlocks(), 0);
        EXPECT_EQ(labelOf(toolbar().button(kPreviewButton)), languageText(u"Preview"));
        EXPECT_EQ(panesEnabled(), std::vector<bool>(4, true));
        EXPECT_FALSE(frame().programView()->previewRunning());
        std::vector<int> all;
        for (const ToolbarButton& row : ToolbarButtons()) {
            if (row.id != kProgramMenuButton && row.id != kExcelButton)
                all.push_back(row.id);
        }
        EXPECT_EQ(enabledButtons(toolbar()), all);
        EXPECT_EQ(preview().window(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }

    std::unique_ptr<testsupport::AppWithFrame> fixture =
        std::make_unique<testsupport::AppWithFrame>(fakeplugins::pluginFolder());
    // After the application: the host's plug-ins are the ones these control.
    fakeplugins::FakeItemControl scribelet{u"Scribelet"_s};
    fakeplugins::FakeItemControl markleaf{u"Markleaf"_s};
};

TEST_F(PreviewTest, AProgramPreviewStopsByItsWindowsStopButtonByClosingItOrByEscape)
{
    addScreen(1);
    struct Way
    {
        const char* what;
        std::function<void(QWidget* window)> stop;
    };
    const Way ways[] = {
        {"the window's Stop button", [this](QWidget*) { pressStop(); }},
        {"closing the window", [](QWidget* window) { window->close(); }},
        {"Escape",
         [](QWidget* window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(window, &escape);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        select({0, 0, 0});
        press();
        ASSERT_TRUE(preview().running());
        QPointer<PreviewWindow> window = preview().window();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        // The dots, and under them the Stop bar; the window system adds its frame and caption
        // bar around this.
        const QPushButton* stop = window->stopButton();
        EXPECT_TRUE(stop->isVisible());
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_EQ(stop->text(), languageText(u"Stop"));
        EXPECT_EQ(window->canvas()->size(), QSize(128 * 3, 32 * 3));
        EXPECT_EQ(window->width(), 128 * 3 + 3);
        EXPECT_GE(stop->y(), window->canvas()->geometry().bottom());
        EXPECT_LE(stop->geometry().bottom(), window->height());
        // The modal window blocks the main window: the toolbar offers no Stop, and none of its
        // buttons is on.
        EXPECT_EQ(labelOf(toolbar().button(kPreviewButton)), languageText(u"Preview"));
        EXPECT_TRUE(enabledButtons(toolbar()).empty());
        EXPECT_EQ(panesEnabled(), std::vector<bool>(4, false));
        EXPECT_TRUE(frame().programView()->previewRunning());
        EXPECT_EQ(outstandingBlocks(), 2);
        // A change of selection meanwhile takes nothing from the running preview.
        toolbar().ClearPreviews();
        toolbar().UpdateButtonState(1);
        EXPECT_TRUE(enabledButtons(toolbar()).empty());
        ASSERT_EQ(preview().frames().size(), 1u);

        way.stop(window);
        expectStopped(window);
    }
}

TEST_F(PreviewTest, ThePlayersFramesArriveAtThePreviewWindow)
{
    addScreen(1);
    select({0, 0, -1});
    press();
    ASSERT_TRUE(preview().running());
    QPointer<PreviewWindow> window = preview().window();
    const CScreenCanvas* canvas = window->canvas();
    // Both areas lit red, an LED beside them unlit.
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] {
            const QImage& drawn = canvas->buffer();
            return drawn.size() == QSize(384, 96) && drawn.pixel(0, 0) == qRgb(255, 0, 0) &&
                   drawn.pixel(8 * 3, 0) == qRgb(255, 0, 0) &&
                   drawn.pixel(20 * 3, 10 * 3) == 0xFF444444u;
        },
        10000));
    pressStop();
    expectStopped(window);
}

// A digital clock alone in its program: nothing in the planes moves, yet the window draws the
// clock again from the time it then is, once every second of the wall clock.
TEST_F(PreviewTest, AClockAloneInItsProgramIsDrawnAgainEachSecond)
{
    CProjectDocument& document = fixture->app().document();
    document.AddScreen();
    CProgram* program = document.AddProgram(0);
    program->ProgramCheck = 1;
    testsupport::placeArea(*program, kDigitalClockArea, 0, 0, 32, 16);
    frame().fileView()->BuildScreenNodes(0);
    select({0, 0, -1});
    fakeplugins::clearCalls();
    press();
    ASSERT_TRUE(preview().running());
    QPointer<PreviewWindow> window = preview().window();
    const auto clockDrawings = [] {
        return std::ranges::count_if(fakeplugins::calls(), [](const std::string& call) {
            return call.starts_with("Timer RenderPreview");
        });
    };
    // Three drawings take at least two seconds.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return clockDrawings() >= 3; }, 10000))
        << clockDrawings();
    pressStop();
    expectStopped(window);
}

TEST_F(PreviewTest, APreviewThatCannotBeBuiltGivesEverythingBack)
{
    addScreen(1);
    select({0, 0, 0});
    CScreen& screen = *fixture->app().document().GetScreen(0);
    // Too large for its picture at zoom 3.
    screen.width = 4096;
    screen.height = 2048;
    QString told;
    testsupport::onNextModalWindow([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    press();
    EXPECT_EQ(told, languageText(u"ScreenTooLargeToShow"));
    screen.width = 128;
    screen.height = 32;
    expectStopped(nullptr);
}

TEST_F(PreviewTest, TheWholeScreenPreviewPlaysEveryTickedProgram)
{
    addScreen(2);
    select({0, -1, -1});
    press();
    ASSERT_TRUE(preview().running());
    ASSERT_EQ(preview().frames().size(), 2u);
    EXPECT_EQ(preview().frames()[1]->programIndex, 1);
    QPointer<PreviewWindow> window = preview().window();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->canvas()->size(), QSize(128 * 3, 32 * 3));
    EXPECT_TRUE(enabledButtons(toolbar()).empty());
    EXPECT_EQ(outstandingBlocks(), 3);
    pressStop();
    expectStopped(window);
}

TEST_F(PreviewTest, EveryProgramOfTheScreenCountsTowardsSuspendingThePausedPlayers)
{
    // Ten programs, three of them ticked: the screen is large enough for the players of the
    // programs not shown to suspend themselves.
    addScreen(10);
    CProgramTree& tree = *frame().fileView();
    for (int program = 3; program < 10; ++program)
        tree.SetProgramBox(tree.FindTreeItem({0, program, -1}), false);
    select({0, -1, -1});
    press();
    ASSERT_TRUE(preview().running());
    EXPECT_EQ(preview().frames().size(), 3u);
    EXPECT_TRUE(preview().suspendsPausedPlayers());
    QPointer<PreviewWindow> window = preview().window();
    pressStop();
    expectStopped(window);
}

TEST_F(PreviewTest, ThePreviewsOverlapMessageNamesTheProgramBeforeItsText)
{
    addScreen(2);
    // The second program's two areas overlap.
    testsupport::placeArea(*fixture->app().document().GetProgram(0, 1), 1, 4, 0, 8, 4);
    CProgramTree& tree = *frame().fileView();
    tree.SetNodeText(tree.FindTreeItem({0, 1, -1}), u"Program-2"_s);
    testsupport::loadEnglishTexts();
    const std::pair<QString, QString> languages[] = {
        {u"English"_s, u"Program-2 (areas overlap: move them apart and try again)"_s},
        {u"简体中文"_s, u"Program-2（区域有重叠，请调整后再试）"_s},
    };
    for (const auto& [language, message] : languages) {
        ASSERT_FALSE(theLanguageTable().LoadLanguage(language).isEmpty());
        // The program's own preview, and the whole screen's.
        for (const ItemIndex& selection : {ItemIndex{0, 1, -1}, ItemIndex{0, -1, -1}}) {
            SCOPED_TRACE(language.toStdString() + " level " + std::to_string(selection.GetLevel()));
            select(selection);
            QString told;
            testsupport::onNextModalWindow([&](QWidget* box) {
                told = qobject_cast<QMessageBox*>(box)->text();
                box->close();
            });
            press();
            EXPECT_EQ(told, message);
            EXPECT_FALSE(preview().running());
        }
    }
    testsupport::loadEnglishTexts();
}

TEST_F(PreviewTest, ClosingTheProgramEndsARunningPreview)
{
    addScreen(1);
    select({0, 0, -1});
    press();
    ASSERT_TRUE(preview().running());
    fixture.reset();
    EXPECT_TRUE(WorkerThread::joinKeptThreads(5000));
}

} // namespace
