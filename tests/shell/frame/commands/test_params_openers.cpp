// The ways into the screen parameter wizard from the main frame, offscreen: F5 and the screen
// navigator for the selected screen, the new-screen commands; each run to Finish.

#include "controls/editable_tree.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "params/pages/module_page.h"
#include "params/wizard/screen_param_wizard.h"
#include "service/controller/screen_navigator.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/property_pane.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/widget_support.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

constexpr int kCrossScreenImage = 2;

QShortcut* shortcutOf(CMainFrame& frame, const QKeySequence& key)
{
    for (QShortcut* shortcut : frame.findChildren<QShortcut*>()) {
        if (shortcut->key() == key)
            return shortcut;
    }
    return nullptr;
}

// The Finish button of a wizard page.
QPushButton* finishButton(QWidget* page)
{
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == languageText(u"Finish"))
            return button;
    }
    return nullptr;
}

// Runs `open`, lets `walk` take the wizard that opens through its steps, and returns whether the
// wizard ended with Finish.
bool runWizard(const std::function<void()>& open,
               const std::function<void(CScreenParamWizard&)>& walk)
{
    bool seen = false;
    bool finished = false;
    testsupport::onNextModalWindow([&](QWidget* window) {
        auto* wizard = dynamic_cast<CScreenParamWizard*>(window);
        seen = wizard != nullptr;
        if (!wizard) {
            window->close();
            return;
        }
        walk(*wizard);
        finished = wizard->result() == QDialog::Accepted;
        if (wizard->isVisible())
            wizard->reject();
    });
    open();
    return seen && finished;
}

class ParamsOpeners : public testing::Test
{
protected:
    // The parameters are unlocked unless a test locks them.
    void SetUp() override { theSystemSettings().askPassword = false; }
    void TearDown() override { theSystemSettings().askPassword = m_locked; }

    const bool m_locked = theSystemSettings().askPassword;
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CProjectDocument& document = fixture.app().document();
};

TEST_F(ParamsOpeners, F5RunsTheWizardToFinishOnTheSelectedScreen)
{
    for (const int screenType : {0, 1}) {
        SCOPED_TRACE(screenType);
        CScreen* screen = testsupport::addSelectedScreen(fixture.app(), kMediumSerial);
        const int index = document.GetScreenCount() - 1;
        screen->screenType = screenType;
        frame.fileView()->SelectItem({index, -1, -1});
        QShortcut* f5 = shortcutOf(frame, QKeySequence(Qt::Key_F5));
        ASSERT_NE(f5, nullptr);
        const bool finished = runWizard([f5] { Q_EMIT f5->activated(); },
                                        [&](CScreenParamWizard& wizard) {
                                            EXPECT_EQ(wizard.screenIndex(), index);
                                            EXPECT_EQ(wizard.tabCount(), screenType == 1 ? 5 : 4);
                                            wizard.params().color = 1;
                                            wizard.OnNext();
                                            wizard.OnNext();
                                            // The step after the basic one: the cross page or
                                            // the advanced page, each with its Finish.
                                            finishButton(wizard.page(wizard.shownPage()))->click();
                                        });
        EXPECT_TRUE(finished);
        EXPECT_EQ(screen->color, 1);
        const QTreeWidgetItem* node = frame.fileView()->FindTreeItem({index, -1, -1});
        EXPECT_EQ(CProgramTree::ImageOf(node), screenType == 1 ? kCrossScreenImage : 0);
    }
}

TEST_F(ParamsOpeners, TheNavigatorOpensTheWizardOfTheSelectedScreen)
{
    testsupport::addSelectedScreen(fixture.app(), kMediumSerial);
    frame.fileView()->SelectItem({0, -1, -1});
    auto* navigator = dynamic_cast<CScreenNavigator*>(frame.propertyPane()->screenPanel());
    ASSERT_NE(navigator, nullptr);
    int opened = -1;
    runWizard([navigator] { navigator->navigatorButtons().first()->click(); },
              [&opened](CScreenParamWizard& wizard) { opened = wizard.screenIndex(); });
    EXPECT_EQ(opened, 0);
}

TEST_F(ParamsOpeners, TheNewScreenCommandsMakeANormalAndACrossShapedScreen)
{
    const struct
    {
        unsigned command;
        int screenType;
    } cases[] = {{32849, 0}, {32921, 1}};
    for (const auto& c : cases) {
        const int before = document.GetScreenCount();
        const bool finished = runWizard([&] { frame.commands().action(c.command)->trigger(); },
                                        [&](CScreenParamWizard& wizard) {
                                            EXPECT_EQ(wizard.newScreenType(), c.screenType);
                                            finishButton(wizard.modulePage())->click();
                                        });
        ASSERT_TRUE(finished) << c.command;
        ASSERT_EQ(document.GetScreenCount(), before + 1);
        const CScreen* made = document.GetScreen(before);
        EXPECT_EQ(made->screenType, c.screenType);
        EXPECT_EQ(made->communicationType, mediumFromMediaFlags(GetCardTypeFlag(made->cardType)));
        ASSERT_EQ(made->GetProgramCount(), 1);
        EXPECT_EQ(made->GetProgram(0)->nProgramFlag, c.screenType);
        EXPECT_EQ(frame.fileView()->GetSelectedIndices().screen, before)
            << "the new node is chosen";
    }
}

TEST_F(ParamsOpeners, NoWizardWhileBusyOrWithoutThePassword)
{
    QShortcut* ctrlN = shortcutOf(frame, QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_NE(ctrlN, nullptr);
    const QWidget* opened = nullptr;
    const auto watch = [&] {
        QTimer::singleShot(0, &frame, [&] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                opened = window;
                window->close();
            }
        });
    };
    frame.activity().BeginDeviceOperation(3, &frame, false, 0);
    watch();
    Q_EMIT ctrlN->activated();
    QApplication::processEvents();
    frame.activity().EndDeviceOperation();
    EXPECT_EQ(opened, nullptr);

    theSystemSettings().askPassword = true;
    bool askedPassword = false;
    testsupport::onNextModalWindow([&](QWidget* dialog) {
        askedPassword = dynamic_cast<CScreenParamWizard*>(dialog) == nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.commands().action(32921)->trigger();
    EXPECT_TRUE(askedPassword);
    EXPECT_EQ(document.GetScreenCount(), 0);
}

} // namespace
