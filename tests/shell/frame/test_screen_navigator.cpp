// The screen navigator in the real main frame: shown in the property pane while a screen is
// selected, its buttons opening the frame's windows, F12 showing its repeat controls.

#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/system_settings.h"
#include "service/controller/screen_navigator.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/menus/settings_commands.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/property_pane.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ScreenNavigator, ShownForASelectedScreenWithItsSummaryAndItsButtonsWired)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.show();
    CScreen* screen = testsupport::addSelectedScreen(fixture.app(), kMediumEthernet, 3);
    screen->width = 256;
    // As a click in the program tree selects it.
    const ItemIndex selection = frame.selectedItem();
    frame.fileView()->SelectItem(selection);
    Q_EMIT frame.editorEvents().selectionChanged(selection);

    auto* panel = dynamic_cast<CScreenNavigator*>(frame.propertyPane()->currentPanel());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->summary()->text().startsWith(u"  Model:Tarnis-104\n\n  Width:256\n\n"_s))
        << panel->summary()->text().toStdString();
    EXPECT_TRUE(panel->summary()->text().endsWith(u"Communication mode:Ethernet\n"_s));
    const QList<QPushButton*>& buttons = panel->navigatorButtons();
    ASSERT_EQ(buttons.size(), 9);
    EXPECT_EQ(buttons[7]->text(), u"Display on"_s);

    // The communication settings open over the frame, as its menu command opens them.
    QString opened;
    testsupport::onNextModalWindow([&](QWidget* window) {
        opened = window->windowTitle();
        static_cast<QDialog*>(window)->reject();
    });
    buttons[1]->click();
    EXPECT_EQ(opened, u"Communication Settings"_s);

    // The screen parameters go the settings menu's way, to the wizard for the selected screen.
    SystemSettings& settings = theSystemSettings();
    const bool locked = settings.askPassword;
    settings.askPassword = false;
    int wizardScreen = -1;
    frame.commands().settings().SetScreenWizard([&](QWidget*, int index) {
        wizardScreen = index;
        return false;
    });
    buttons[0]->click();
    settings.askPassword = locked;
    EXPECT_EQ(wizardScreen, selection.screen);

    // The repeat controls stay hidden until F12.
    EXPECT_FALSE(panel->repeatButton()->isVisible());
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(&frame, &f12);
    EXPECT_TRUE(panel->repeatButton()->isVisible());
    EXPECT_TRUE(panel->periodEdit()->isVisible());
    EXPECT_TRUE(panel->stopRepeatButton()->isVisible());

    // A program's selection hides the panel.
    Q_EMIT frame.editorEvents().selectionChanged({selection.screen, 0, -1});
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
