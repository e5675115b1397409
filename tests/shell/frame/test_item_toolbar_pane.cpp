// The item toolbar in the main frame's top pane: it follows the program tree's selection and
// screen type, the application look and the language, and its menus the frame's menu rules.

#include "controls/buttons/overlay_button.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/toolbar/item_toolbar_pane.h"
#include "editor/tree/program_tree.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "shell/frame/main_frame.h"
#include "tests/editor/toolbar_button_states.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QDockWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A new screen node and record, selected as the tree selects it.
void addScreen(CMainFrame& frame, bool cross)
{
    frame.fileView()->AddScreenNode(cross);
    frame.app().document().AddScreen()->screenType = cross ? 1 : 0;
    frame.fileView()->SelectCurrentNode();
}

using testsupport::disabledButtons;

TEST(ItemToolbarPane, TheToolbarFollowsTheTreeTheLookAndTheLanguage)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.ApplyLanguage();
    frame.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.isVisible(); }));
    auto* body = dynamic_cast<CItemToolbarPane*>(frame.pane(CMainFrame::kToolbarPaneId)->widget());
    ASSERT_NE(body, nullptr);
    CItemToolbar& toolbar = *frame.itemToolBar();
    ASSERT_EQ(&body->toolBar(), &toolbar);
    EXPECT_EQ(toolbar.size(), body->size());

    // This frame has no item plug-ins: no kind of area is offered.
    const std::vector<int> areaButtons = {kTextMenuButton,  kHypertextMenuButton,
                                          kTimeMenuButton,  kTemperatureMenuButton,
                                          kColorTextButton, kExcelButton};
    // A screen without programs: no send.
    addScreen(frame, false);
    std::vector<int> withSend = areaButtons;
    withSend.push_back(kSendButton);
    EXPECT_EQ(disabledButtons(toolbar), withSend);
    // Its first program is ticked and selected: it can be sent.
    toolbar.AddProgram(0);
    EXPECT_EQ(frame.fileView()->GetSelectedIndices(), (ItemIndex{0, 0, -1}));
    EXPECT_EQ(disabledButtons(toolbar), areaButtons);

    // A cross-shaped screen brings the program menu button, an ordinary one takes it away.
    addScreen(frame, true);
    EXPECT_TRUE(toolbar.crossScreenMode());
    EXPECT_TRUE(toolbar.button(kProgramMenuButton)->isVisibleTo(&toolbar));
    frame.fileView()->SelectItem({0, 0, -1});
    EXPECT_FALSE(toolbar.crossScreenMode());

    // The look paints the strip right of its buttons.
    frame.SetApplicationLook(207);
    const QImage strip = toolbar.grab().toImage();
    EXPECT_EQ(strip.pixelColor(strip.width() - 2, strip.height() / 2), QColor(211, 218, 237));

    // Relabelled in the new language (as tooltips on this narrow desktop).
    ASSERT_FALSE(theLanguageTable().LoadLanguage(u"简体中文"_s).isEmpty());
    const QString send = toolbar.button(kSendButton)->text().trimmed().isEmpty()
                             ? toolbar.button(kSendButton)->toolTip()
                             : toolbar.button(kSendButton)->text();
    EXPECT_EQ(send, u"发送"_s);
    theLanguageTable().LoadLanguage(u"English"_s);
}

TEST(ItemToolbarPane, TheTimeMenuOffersTheLunarCalendarOnlyInChineseAndShowsPictures)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.show();
    CItemToolbar& toolbar = *frame.itemToolBar();
    auto* timeButton = qobject_cast<QPushButton*>(toolbar.button(kTimeMenuButton));
    QMenu* menu = toolbar.menu(kTimeMenuButton);
    ASSERT_TRUE(timeButton && menu);
    // Opened from its button, as the user opens it; the items it shows are read while it is open.
    const auto openAndSee = [&] {
        QList<unsigned> shown;
        QTimer::singleShot(0, menu, [&] {
            for (const QAction* action : menu->actions()) {
                if (!action->isVisible())
                    continue;
                shown.append(action->data().toUInt());
                EXPECT_FALSE(action->icon().isNull()) << action->data().toUInt();
            }
            menu->close();
        });
        timeButton->showMenu();
        return shown;
    };
    const QList<unsigned> withoutLunar{32842, 32843, 32844};
    const QList<unsigned> all{32842, 32843, 32844, 32906};
    for (const auto& [language, items] : {std::pair{u"English"_s, withoutLunar},
                                          {u"简体中文"_s, all},
                                          {u"English"_s, withoutLunar}}) {
        frame.SetLanguageName(language);
        EXPECT_EQ(openAndSee(), items) << language.toStdString();
    }
}

} // namespace
