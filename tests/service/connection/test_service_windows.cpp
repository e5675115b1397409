// The main frame's ways into the communication windows: the menu commands, F6 and a double click
// on the connection pane of the status bar.

#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_tool_sheet.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/widget_support.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `open` and returns the title and page count of the modal window it opened (closed again).
std::pair<QString, int> openedWindow(const std::function<void()>& open)
{
    // Shared: a window that never opened leaves the watch running past this call.
    auto seen = std::make_shared<std::pair<QString, int>>(QString(), -1);
    testsupport::onNextModalWindow([seen](QWidget* window) {
        const auto* tabs = window->findChild<QTabWidget*>();
        *seen = {window->windowTitle(), tabs ? tabs->count() : -1};
        static_cast<QDialog*>(window)->reject();
    });
    open();
    return *seen;
}

// Runs a menu command as its menu item does once the menu has opened.
void runCommand(CMainFrame& frame, unsigned id)
{
    ASSERT_TRUE(frame.commands().enabledNow(id)) << id;
    QAction* action = frame.commands().action(id);
    action->setEnabled(true);
    action->trigger();
}

TEST(ServiceWindows, CommandsKeysAndTheConnectionPaneOpenTheirWindows)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, 34);
    CMainFrame& frame = f.frame();
    const auto comm = std::make_pair(u"Communication Settings"_s, 2);
    EXPECT_EQ(openedWindow([&] { runCommand(frame, 32788); }), comm);
    EXPECT_EQ(openedWindow([&] { runCommand(frame, 32795); }), std::make_pair(u"IP Tools"_s, 2));
    EXPECT_EQ(openedWindow([&] { runCommand(frame, 32894); }), std::make_pair(u"IP Tools"_s, 1));

    QShortcut* f6 = nullptr;
    for (QShortcut* key : frame.findChildren<QShortcut*>()) {
        if (key->key() == QKeySequence(Qt::Key_F6))
            f6 = key;
    }
    ASSERT_TRUE(f6);
    EXPECT_EQ(openedWindow([&] { Q_EMIT f6->activated(); }), comm);
    QWidget* pane = frame.statusPane(0);
    const QPointF inside = pane->geometry().center();
    EXPECT_EQ(openedWindow([&] {
                  QMouseEvent click(QEvent::MouseButtonDblClick, inside,
                                    frame.statusBar()->mapToGlobal(inside), Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier);
                  QApplication::sendEvent(frame.statusBar(), &click);
              }),
              comm);
}

TEST(ServiceWindows, TheProgramTreesFindButtonOpensTheControllerSearch)
{
    testsupport::ServiceFrame f;
    CProgramTree& tree = *f.frame().fileView();
    tree.LayoutCheckProgramBox();
    QAction* find = nullptr;
    for (QAction* action : tree.toolBar()->actions()) {
        if (action->data().toUInt() == CProgramTree::kFindControllersCommand)
            find = action;
    }
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isEnabled());
    EXPECT_EQ(openedWindow([&] { find->trigger(); }), std::make_pair(u"Find controllers"_s, -1));
    // The search gave the main frame its polling back when it closed.
    EXPECT_FALSE(f.frame().activity().isSearching());
}

} // namespace
