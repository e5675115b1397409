// A new user's first walk through the main frame, with a simulated network controller: the
// program finds the controller, a text and a clock area are added with the item toolbar under a
// screen of the program tree, the preview is opened and ended with Escape, the screen is sent and
// the progress pane reaches exactly 100%; then the controller stops answering, the screen is sent
// again and the pane shows the failure.

#include "comm/comm_config.h"
#include "controls/buttons/overlay_button.h"
#include "editor/preview/preview_controller.h"
#include "editor/preview/preview_window.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugin-api/item/area_kind.h"
#include "service/reply_texts.h"
#include "shell/frame/main_frame.h"
#include "tests/comm/sim_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

constexpr int kTextMenuItem = 32845;  // a single line of text
constexpr int kClockMenuItem = 32842; // the digital clock

class GuiWalk
{
public:
    GuiWalk()
        : simulator({u"medium=net"_s})
    {
        EXPECT_TRUE(simulator.ready());
        EXPECT_TRUE(saveCommConfig(commConfigPath(), simulator.commConfig()));
        fixture = std::make_unique<testsupport::AppWithFrame>(QStringLiteral(SHELL_PLUGIN_DIR));
        app().comm().SetMainWnd(&frame());
        frame().show();
    }
    ~GuiWalk()
    {
        // A stopped simulator could not take its quit command.
        simulator.freeze(false);
        QFile::remove(commConfigPath());
    }

    CMainFrame& frame() { return fixture->frame(); }
    CLumexaApp& app() { return fixture->app(); }
    CItemToolbar& toolbar() { return *frame().itemToolBar(); }

    void chooseFromMenu(int button, int item)
    {
        for (QAction* action : toolbar().menu(button)->actions()) {
            if (action->data().toInt() == item)
                action->trigger();
        }
    }

    // The toolbar's Send, and the wait for its end.
    void send()
    {
        ASSERT_TRUE(toolbar().button(kSendButton)->isEnabled());
        toolbar().button(kSendButton)->click();
        testsupport::watchSendToItsEnd(frame());
    }

    testsupport::SimulatorProcess simulator;
    std::unique_ptr<testsupport::AppWithFrame> fixture;
};

TEST(GuiWalk, FindBuildPreviewSendThenSendToASilentController)
{
    GuiWalk walk;
    CMainFrame& frame = walk.frame();
    CProgramTree& tree = *frame.fileView();
    CProjectDocument& document = walk.app().document();

    // The periodic search finds the simulated controller.
    ASSERT_TRUE(
        processEventsUntil([&] { return !walk.app().devices().networkDevices().empty(); }, 20000));

    // A new screen on the network, for the model of the controller found; a program and the two
    // areas from the toolbar.
    const ItemIndex screenIndex = *tree.AddScreenNode(false);
    CScreen* screen = document.AddScreen();
    tree.SelectCurrentNode();
    screen->communicationType = kMediumEthernet;
    screen->cardType = walk.app().devices().networkDevices().front().cardType;
    walk.toolbar().button(kProgramButton)->click();
    ASSERT_EQ(screen->GetProgramCount(), 1);
    walk.chooseFromMenu(kTextMenuButton, kTextMenuItem);
    walk.chooseFromMenu(kTimeMenuButton, kClockMenuItem);
    ASSERT_EQ(screen->GetProgram(0)->GetAreaCount(), 2);
    EXPECT_EQ(screen->GetProgram(0)->GetArea(0)->kind(), kSingleLineTextArea);
    EXPECT_EQ(screen->GetProgram(0)->GetArea(1)->kind(), kDigitalClockArea);

    // The preview of the program, ended with Escape.
    tree.SelectItem({screenIndex.screen, 0, -1});
    walk.toolbar().button(kPreviewButton)->click();
    PreviewController& preview = walk.toolbar().preview();
    ASSERT_TRUE(preview.running());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(preview.window(), &escape);
    ASSERT_TRUE(processEventsUntil([&] { return !preview.running(); }));

    // Sent: the controller has the image, and the pane reads exactly 100%.
    const QProgressBar* bar = frame.progressPane();
    walk.send();
    EXPECT_FALSE(walk.simulator.savedFile(1, u"image"_s).isEmpty());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->text(), u"100%"_s);

    // The controller stops answering: the pane keeps what was reached and says it failed.
    walk.simulator.freeze(true);
    walk.send();
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_TRUE(bar->text().startsWith(u"Failed at "_s)) << bar->text().toStdString();
    EXPECT_EQ(bar->palette().color(QPalette::Highlight), kOperationFailureColour);
}

} // namespace
