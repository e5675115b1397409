// The item toolbar as a window: enabling for the tree's selection, the program menu button of
// cross-shaped screens, labels that become tooltips on a narrow desktop, what send, clock, export
// and preview ask of the main window and in which order, the temperature tips, and its texts in
// each language.

#include "controls/buttons/overlay_button.h"
#include "editor/canvas/screen_view.h"
#include "editor/preview/preview_controller.h"
#include "editor/preview/preview_window.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/toolbar/sensor_wiring_tips.h"
#include "model/area/region.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_flash.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/toolbar_button_states.h"
#include "tests/editor/toolbar_test_support.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using testsupport::toolbarEvents;

// The item plug-in type of every kind of area.
std::set<int> everyPluginType()
{
    std::set<int> types;
    for (int kind = kSingleLineTextArea; kind <= kTempHumidityArea; ++kind)
        types.insert(ItemKindToPluginType(kind));
    return types;
}

struct ToolbarFixture
{
    explicit ToolbarFixture(std::set<int> pluginTypes = everyPluginType())
        : plugins(std::move(pluginTypes))
        , toolbar(tree.view, host)
    {
        host.view = &view;
        toolbar.resize(1200, 60);
        toolbar.show();
    }
    OverlayButton* button(int id) const { return toolbar.button(id); }
    void click(int id) const { button(id)->click(); }

    testsupport::TestItemPlugins plugins;
    testsupport::TreeFixture tree;
    testsupport::RecordingToolbarHost host;
    CScreenView view{tree.document, tree.view, [](unsigned) {}};
    CItemToolbar toolbar;
};

using testsupport::disabledButtons;

// Every button the toolbar enables and disables: all but the program menu button.
std::vector<int> everyButtonButTheProgramMenu()
{
    std::vector<int> all;
    for (const ToolbarButton& row : ToolbarButtons()) {
        if (row.id != kProgramMenuButton)
            all.push_back(row.id);
    }
    return all;
}

TEST(ItemToolbar, ButtonsFollowTheSelectionAndTheMainWindowsHooks)
{
    ToolbarFixture f;
    // Nothing selected: all but the program menu button.
    EXPECT_EQ(disabledButtons(f.toolbar), everyButtonButTheProgramMenu());

    // A screen none of whose programs is ticked: everything but send.
    f.tree.addScreen(false, 2);
    f.tree.view.SetAllProgramChecks(true);
    f.tree.node({0, 0, -1})->setCheckState(0, Qt::Unchecked);
    f.tree.node({0, 1, -1})->setCheckState(0, Qt::Unchecked);
    f.tree.select({0, -1, -1});
    f.toolbar.UpdateButtonState(0);
    EXPECT_EQ(disabledButtons(f.toolbar), std::vector<int>{kSendButton});
    f.toolbar.EnableSendButton();
    EXPECT_TRUE(disabledButtons(f.toolbar).empty());

    // Export and preview need the main window's dialog and program view.
    f.host.exportDialog = false;
    f.host.view = nullptr;
    f.tree.node({0, 1, -1})->setCheckState(0, Qt::Checked);
    f.toolbar.UpdateButtonState(1);
    EXPECT_EQ(disabledButtons(f.toolbar), (std::vector<int>{kExportButton, kPreviewButton}));
    // Another level changes nothing.
    f.toolbar.UpdateButtonState(7);
    EXPECT_EQ(disabledButtons(f.toolbar), (std::vector<int>{kExportButton, kPreviewButton}));
}

TEST(ItemToolbar, ACrossShapedScreenShowsTheProgramMenuInThePlaceOfTheProgramButton)
{
    ToolbarFixture f;
    const QPoint programPlace = f.button(kProgramButton)->pos();
    EXPECT_FALSE(f.button(kProgramMenuButton)->isVisible());

    f.toolbar.SetCrossScreenMode(true);
    EXPECT_FALSE(f.button(kProgramButton)->isVisible());
    ASSERT_TRUE(f.button(kProgramMenuButton)->isVisible());
    EXPECT_EQ(f.button(kProgramMenuButton)->pos(), programPlace);
    EXPECT_EQ(f.button(kTextMenuButton)->x(), f.button(kProgramMenuButton)->geometry().right() + 1);
    const QList<QAction*> items = f.toolbar.menu(kProgramMenuButton)->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), u"Program"_s);
    EXPECT_EQ(items[1]->text(), u"Cross-screen program"_s);

    // Its items add a plain and a cross-screen program.
    f.tree.addScreen(true, 0);
    f.tree.select({0, -1, -1});
    items[1]->trigger();
    f.tree.select({0, -1, -1});
    items[0]->trigger();
    ASSERT_EQ(f.tree.document.GetScreen(0)->GetProgramCount(), 2);
    EXPECT_EQ(f.tree.document.GetProgram(0, 0)->nProgramFlag, 1);
    EXPECT_EQ(CProgramTree::ImageOf(f.tree.node({0, 0, -1})), CProgramTree::kCrossProgramImage);
    EXPECT_EQ(f.tree.document.GetProgram(0, 1)->nProgramFlag, 0);

    f.toolbar.SetCrossScreenMode(false);
    EXPECT_TRUE(f.button(kProgramButton)->isVisible());
    EXPECT_FALSE(f.button(kProgramMenuButton)->isVisible());
}

TEST(ItemToolbar, OnANarrowDesktopLabelsBecomeTooltipsAndStayBlankAfterAResize)
{
    ToolbarFixture f;
    const int desktop = QGuiApplication::primaryScreen()->geometry().width();
    // The offscreen desktop is narrower than the strip with its labels.
    ASSERT_LT(desktop, 1000);
    const auto expectCompact = [&f, desktop](const char* when) {
        for (const ToolbarButton& row : ToolbarButtons()) {
            EXPECT_EQ(f.button(row.id)->text(), u" "_s) << when << " " << row.id;
            EXPECT_EQ(f.button(row.id)->toolTip(), row.label.shown()) << when << " " << row.id;
        }
        EXPECT_LE(f.button(kPreviewButton)->geometry().right(), desktop) << when;
    };
    expectCompact("at start");
    EXPECT_EQ(f.button(kExcelButton)->toolTip(), u"Excel"_s);

    f.toolbar.resize(1300, 70);
    EXPECT_FALSE(f.toolbar.compactLabels());
    expectCompact("after a resize");

    // Relabelling in another language brings the labels back, and the layout takes them away.
    testsupport::loadLanguage(u"简体中文"_s);
    f.toolbar.UpdateLanguageTexts();
    EXPECT_EQ(f.button(kSendButton)->text(), languageText(u"send"));
    EXPECT_EQ(f.toolbar.menu(kHypertextMenuButton)->actions()[1]->text(), u"SWF"_s);
    f.toolbar.LayoutButtons();
    expectCompact("relabelled");
    EXPECT_EQ(f.button(kSendButton)->toolTip(), languageText(u"send"));
    EXPECT_NE(f.button(kSendButton)->toolTip(), u"send"_s);
    testsupport::loadLanguage(u"English"_s);
}

TEST(ItemToolbar, AKindWithoutItsPluginIsOfferedDisabledAndSaysWhy)
{
    // As delivered: no plug-in for Excel and temperature-humidity areas.
    std::set<int> delivered = everyPluginType();
    delivered.erase(ItemKindToPluginType(kExcelArea));
    delivered.erase(ItemKindToPluginType(kTempHumidityArea));
    ToolbarFixture f(delivered);
    int tipsShown = 0;
    f.toolbar.SetTipsRunner([&](const SensorTips&) {
        ++tipsShown;
        return true;
    });
    f.tree.addScreen(false, 1);
    f.tree.select({0, 0, -1});
    f.toolbar.UpdateButtonState(1);
    EXPECT_EQ(disabledButtons(f.toolbar), std::vector<int>{kExcelButton});
    QMenu* temperature = f.toolbar.menu(kTemperatureMenuButton);
    QAction* humidity = temperature->actions()[1];
    EXPECT_TRUE(temperature->actions()[0]->isEnabled());
    EXPECT_FALSE(humidity->isEnabled());
    EXPECT_TRUE(temperature->toolTipsVisible());

    // Neither adds an area.
    f.click(kExcelButton);
    humidity->trigger();
    EXPECT_EQ(f.tree.document.GetProgram(0, 0)->GetAreaCount(), 0);
    EXPECT_EQ(tipsShown, 0);

    // The reason in the current language: after the label on this narrow desktop, whose labels
    // are tooltips.
    for (const QString& language : {u"English"_s, u"简体中文"_s}) {
        testsupport::loadLanguage(language);
        f.toolbar.UpdateLanguageTexts();
        f.toolbar.LayoutButtons();
        const QString why = languageText(u"PluginNotInstalled");
        EXPECT_NE(why, u"PluginNotInstalled"_s);
        EXPECT_EQ(f.button(kExcelButton)->toolTip(), u"Excel\n"_s + why);
        EXPECT_EQ(humidity->toolTip(), why);
        EXPECT_EQ(f.button(kTemperatureMenuButton)->toolTip(), languageText(u"Temp"));
    }
    testsupport::loadLanguage(u"English"_s);
}

TEST(ItemToolbar, SendStoresTheEditorAndSyncsFirstWhileTheClockDoesNeither)
{
    ToolbarFixture f;
    f.tree.addScreen(false, 2, {kSingleLineTextArea});
    f.tree.select({0, 0, 0});
    f.toolbar.UpdateButtonState(2);
    f.click(kSendButton);
    f.click(kAdjustTimeButton);
    EXPECT_EQ(toolbarEvents(), (QStringList{u"StoreItem"_s, u"send 5"_s, u"send 1 silent"_s}));

    // Sending a screen without a ticked program ticks its first one; the routine checks the rest.
    toolbarEvents().clear();
    f.tree.view.SetAllProgramChecks(true);
    f.tree.node({0, 0, -1})->setCheckState(0, Qt::Unchecked);
    f.tree.node({0, 1, -1})->setCheckState(0, Qt::Unchecked);
    f.tree.select({0, 1, -1});
    f.toolbar.OnSend();
    EXPECT_EQ(toolbarEvents(), QStringList{u"send 5"_s});
    EXPECT_EQ(f.tree.document.GetProgram(0, 0)->ProgramCheck, 1);
    EXPECT_EQ(f.tree.document.GetProgram(0, 1)->ProgramCheck, 0);
}

TEST(ItemToolbar, ExportStoresTheEditorOnlyAfterItsChecksPassed)
{
    ToolbarFixture f;
    f.tree.addScreen(false, 1);
    // The toolbar puts each new area at a free place of its program.
    for (int i = 0; i < 2; ++i) {
        f.tree.select({0, 0, -1});
        f.toolbar.AddArea(kSingleLineTextArea);
    }
    ASSERT_EQ(f.tree.view.GetSelectedIndices(), (ItemIndex{0, 0, 1}));
    f.toolbar.UpdateButtonState(2);
    f.click(kExportButton);
    EXPECT_EQ(toolbarEvents(), (QStringList{u"StoreItem"_s, u"export"_s}));

    toolbarEvents().clear();
    CRegion* second = f.tree.document.GetArea(0, 0, 1);
    const AreaRect first = f.tree.document.GetArea(0, 0, 0)->GetRect();
    second->SetRect(first.x, first.y, first.width, first.height);
    f.click(kExportButton);
    EXPECT_TRUE(toolbarEvents().isEmpty());
    EXPECT_EQ(f.tree.prompts.told, QStringList{u"ContainOverlappingRegions"_s});
}

// The preview's start and stop in their order, as far as the main window and the plug-ins see
// them; a program that cannot be played gives everything back.
TEST(ItemToolbar, PreviewStoresBuildsAndGivesTheBlocksBackWhenItStops)
{
    ToolbarFixture f;
    f.tree.addScreen(false, 1);
    for (int i = 0; i < 2; ++i) {
        f.tree.select({0, 0, -1});
        f.toolbar.AddArea(kSingleLineTextArea);
    }
    f.toolbar.UpdateButtonState(2);
    toolbarEvents().clear();
    PreviewController& preview = f.toolbar.preview();

    f.click(kPreviewButton);
    ASSERT_TRUE(preview.running());
    EXPECT_EQ(toolbarEvents(), (QStringList{u"panes off"_s, u"StoreItem"_s, u"BuildFrameData"_s,
                                            u"BuildFrameData"_s}));
    ASSERT_NE(preview.window(), nullptr);
    EXPECT_TRUE(preview.window()->isVisible());
    // The modal window has the one Stop the user can reach: the toolbar offers none, and none of
    // its buttons is on, also after the strip is laid out again.
    EXPECT_EQ(disabledButtons(f.toolbar), everyButtonButTheProgramMenu());
    EXPECT_EQ(f.button(kPreviewButton)->toolTip(), u"Preview"_s);
    f.toolbar.resize(1300, 70);
    EXPECT_EQ(f.button(kPreviewButton)->toolTip(), u"Preview"_s);
    EXPECT_EQ(disabledButtons(f.toolbar), everyButtonButTheProgramMenu());
    EXPECT_TRUE(f.view.previewRunning());

    toolbarEvents().clear();
    preview.window()->stopButton()->click();
    EXPECT_FALSE(preview.running());
    EXPECT_EQ(preview.window(), nullptr);
    EXPECT_EQ(toolbarEvents(), (QStringList{u"FreeBuffer"_s, u"FreeBuffer"_s, u"panes on"_s}));
    EXPECT_EQ(f.button(kPreviewButton)->text(), u" "_s);
    EXPECT_EQ(f.button(kPreviewButton)->toolTip(), u"Preview"_s);
    EXPECT_FALSE(f.view.previewRunning());

    // Overlapping areas: told, and nothing starts.
    toolbarEvents().clear();
    CRegion* second = f.tree.document.GetArea(0, 0, 1);
    const AreaRect first = f.tree.document.GetArea(0, 0, 0)->GetRect();
    second->SetRect(first.x, first.y, first.width, first.height);
    f.click(kPreviewButton);
    EXPECT_FALSE(preview.running());
    EXPECT_EQ(preview.window(), nullptr);
    EXPECT_EQ(toolbarEvents(), (QStringList{u"panes off"_s, u"StoreItem"_s, u"panes on"_s}));
    EXPECT_EQ(f.tree.prompts.told, QStringList{u"ContainOverlappingRegions"_s});
    EXPECT_TRUE(f.button(kPreviewButton)->isEnabled());
    EXPECT_TRUE(f.button(kSendButton)->isEnabled());
}

// While a preview runs every button is off and looks it: a picture that is grey and white by
// itself (the Excel sheet, whose kind has no plug-in) is drawn as faint as the coloured ones.
TEST(ItemToolbar, EveryButtonLooksOffWhileAPreviewRuns)
{
    std::set<int> delivered = everyPluginType();
    delivered.erase(ItemKindToPluginType(kExcelArea));
    ToolbarFixture f(delivered);
    f.tree.addScreen(false, 1);
    f.tree.select({0, 0, -1});
    f.toolbar.AddArea(kSingleLineTextArea);
    f.toolbar.UpdateButtonState(2);
    f.click(kPreviewButton);
    ASSERT_TRUE(f.toolbar.preview().running());
    const int background = qGray(f.toolbar.palette().color(QPalette::Window).rgb());
    for (const ToolbarButton& row : ToolbarButtons()) {
        OverlayButton* button = f.button(row.id);
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(button->isEnabled());
        // This narrow desktop's labels are blank: the button shows its picture alone.
        ASSERT_TRUE(button->text().trimmed().isEmpty());
        const QImage shown = button->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                darkest = std::min(darkest, qGray(shown.pixel(x, y)));
        }
        // Half of the picture's ink at most, over the toolbar's own ground.
        EXPECT_GE(darkest, background * 3 / 4);
    }
    f.toolbar.preview().Stop();
}

// The preview names in the log each file its areas name that cannot be read, and plays.
TEST(ItemToolbar, PreviewLogsTheFilesItsAreasCannotRead)
{
    ToolbarFixture f;
    f.tree.addScreen(false, 1);
    f.tree.select({0, 0, -1});
    f.toolbar.AddArea(kFlashArea);
    CRegion* movie = f.tree.document.GetArea(0, 0, 0);
    ASSERT_NE(movie, nullptr);
    const std::u16string zero = u"/dev/zero";
    std::copy(zero.begin(), zero.end(),
              static_cast<FlashItemParams*>(movie->GetParamBlock())->Path);
    f.tree.select({0, 0, -1});
    f.toolbar.UpdateButtonState(1);
    toolbarEvents().clear();

    f.click(kPreviewButton);
    ASSERT_TRUE(f.toolbar.preview().running());
    EXPECT_EQ(toolbarEvents(), (QStringList{u"panes off"_s, u"BuildFrameData"_s,
                                            u"log AreaFileNotRead 1 1 /dev/zero"_s}));
    f.toolbar.preview().Stop();
    EXPECT_FALSE(f.toolbar.preview().running());
}

TEST(ItemToolbar, TheTemperatureMenuShowsTheWiringTipsFirst)
{
    ToolbarFixture f;
    f.tree.addScreen(false, 1);
    std::vector<SensorTips> shown;
    bool answer = false;
    f.toolbar.SetTipsRunner([&](const SensorTips& tips) {
        shown.push_back(tips);
        return answer;
    });
    const QList<QAction*> items = f.toolbar.menu(kTemperatureMenuButton)->actions();
    f.tree.select({0, 0, -1});
    items[0]->trigger(); // cancelled
    EXPECT_EQ(f.tree.document.GetProgram(0, 0)->GetAreaCount(), 0);
    answer = true;
    items[0]->trigger();
    f.tree.select({0, 0, -1});
    items[1]->trigger();
    f.toolbar.OnTemperatureMenu(32843); // not a temperature item
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((std::vector<int>{shown[0].picture, shown[2].picture}), (std::vector<int>{883, 882}));
    EXPECT_EQ((QStringList{shown[0].messageKey, shown[0].titleKey, shown[2].messageKey,
                           shown[2].titleKey}),
              (QStringList{u"Temppoint1"_s, u"Temp"_s, u"Temppoint2"_s, u"TempHumidity"_s}));
    ASSERT_EQ(f.tree.document.GetProgram(0, 0)->GetAreaCount(), 1);
    EXPECT_EQ(f.tree.document.GetArea(0, 0, 0)->kind(), kTemperatureArea);
    EXPECT_EQ(f.tree.prompts.told, QStringList{u"TempOrRHExist"_s});
}

TEST(ItemToolbar, AMenuButtonIsHighlightedAfterItsMenuOnlyWhileThePointerIsOverIt)
{
    struct Case
    {
        const char* pointer;
        bool staysOverButton;
        ButtonState after;
    };
    const Case cases[] = {{"left for the menu's item", false, ButtonState::Normal},
                          {"stayed on the button", true, ButtonState::Hovered}};
    for (const Case& c : cases) {
        ToolbarFixture f;
        f.toolbar.UpdateButtonState(0);
        OverlayButton* time = f.button(kTimeMenuButton);
        QMenu* menu = f.toolbar.menu(kTimeMenuButton);
        const QPoint overButton = time->mapToGlobal(time->rect().center());
        // The pointer comes from beside the strip.
        QCursor::setPos(time->mapToGlobal(QPoint(0, 3 * f.toolbar.height())));
        QCursor::setPos(overButton);
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return time->state() == ButtonState::Hovered;
        })) << c.pointer;
        QTimer::singleShot(0, menu, [&] {
            if (!c.staysOverButton)
                QCursor::setPos(menu->geometry().center());
            // While the menu holds the mouse the window system may tell the button nothing.
            time->setAttribute(Qt::WA_UnderMouse);
            menu->close();
        });
        QMouseEvent press(QEvent::MouseButtonPress, time->rect().center(), overButton,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(time, &press);
        EXPECT_EQ(time->state(), c.after) << c.pointer;
    }
}

TEST(ItemToolbar, TheTipsWindowShowsItsPictureAndGreenNote)
{
    CSensorWiringTips tips(882, u"Wire it"_s, u"Title"_s, u"Yes"_s, u"No"_s);
    EXPECT_EQ(tips.windowTitle(), u"Title"_s);
    EXPECT_EQ(tips.pictureLabel()->pixmap().size(), QSize(220, 130));
    EXPECT_EQ(tips.messageLabel()->text(), u"Wire it"_s);
    EXPECT_EQ(tips.messageLabel()->palette().color(QPalette::WindowText), QColor(30, 153, 67));
    const auto* buttons = tips.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), u"Yes"_s);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), u"No"_s);
    // Without its picture file the window shows none.
    CSensorWiringTips bare(1, u"m"_s, u"t"_s, u"o"_s, u"c"_s);
    EXPECT_TRUE(bare.pictureLabel()->pixmap().isNull());
}

} // namespace
