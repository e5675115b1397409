// Every item editor as a new user first meets it: the main window at the size it opens with, the
// property pane at its start height, an area of each kind added from the item toolbar. The pane
// shows the editor with every control at least its minimum size, none over another and no text
// cut, scrolling down where the editor needs more height than the pane has but never sideways;
// the same for the screen and program panels it shows in their place; in English and in Chinese.

#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "plugin-api/item/area_kind.h"
#include "shell/app/item_plugin_host.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/property_pane.h"
#include "tests/service/text_fit_support.h"
#include "tests/shell/crowded_controls_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ItemEditorsFit : public ::testing::TestWithParam<const char16_t*>
{
protected:
    void TearDown() override { theLanguageTable().LoadLanguage(u"English"_s); }
};

TEST_P(ItemEditorsFit, AtTheDefaultWindowSize)
{
    testsupport::AppWithFrame fixture(QStringLiteral(SHELL_PLUGIN_DIR));
    CMainFrame& frame = fixture.frame();
    const QString language = QString::fromUtf16(GetParam());
    frame.SetLanguageName(language);
    ASSERT_FALSE(theLanguageTable().LoadLanguage(language).isEmpty());
    frame.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.isVisible(); }));
    ASSERT_EQ(frame.size(), QSize(1200, 700));
    CPropertyPane& pane = *frame.propertyPane();
    const int startHeight = pane.height();

    std::vector<int> shownKinds;
    for (int kind = kSingleLineTextArea; kind <= kTempHumidityArea; ++kind) {
        const int type = ItemKindToPluginType(kind);
        if (!fixture.app().pluginHost().GetPluginFunctions(type))
            continue;
        SCOPED_TRACE(kind);
        shownKinds.push_back(kind);
        testsupport::addSelectedScreen(fixture.app(), kMediumEthernet);
        frame.fileView()->SelectItem({fixture.app().document().GetScreenCount() - 1, 0, -1});
        frame.itemToolBar()->AddArea(kind);
        QWidget* editor = fixture.app().pluginHost().GetEditorWindow(type);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(pane.currentPanel(), editor);
        // Laid out, and scrolled to, as the posted layout requests settle.
        QApplication::processEvents();
        QApplication::processEvents();

        const QStringList crowded = testsupport::crowdedControls(*editor);
        EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
        const QStringList cut = testsupport::cutTexts(*editor);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        // What the pane cannot show at once it scrolls to.
        const QSize minimum = editor->minimumSizeHint();
        EXPECT_GE(editor->width(), minimum.width());
        EXPECT_GE(editor->height(), minimum.height());
        auto* scroller = pane.findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(),
                  std::max(0, editor->height() - scroller->viewport()->height()));
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(),
                  std::max(0, editor->width() - scroller->viewport()->width()));
        // Across, the editor fits the window's default width: nothing to scroll sideways to.
        EXPECT_LE(minimum.width(), scroller->viewport()->width());
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
        // The pane keeps the height the user gave it.
        EXPECT_EQ(pane.height(), startHeight);
    }
    // The panels of a screen and of a program share the pane.
    for (const ItemIndex selection : {ItemIndex{0, -1, -1}, ItemIndex{0, 0, -1}}) {
        frame.fileView()->SelectItem(selection);
        QApplication::processEvents();
        QApplication::processEvents();
        QWidget* panel = pane.currentPanel();
        ASSERT_NE(panel, nullptr);
        const QStringList crowded = testsupport::crowdedControls(*panel);
        EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
        const QStringList cut = testsupport::cutTexts(*panel);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_EQ(pane.findChild<QScrollArea*>()->horizontalScrollBar()->maximum(), 0);
    }
    // The nine item plug-ins serve every kind but Excel and temperature-humidity.
    EXPECT_EQ(shownKinds,
              (std::vector<int>{kSingleLineTextArea, kMultiLineTextArea, kHyperTextArea,
                                kDigitalClockArea, kAnalogClockArea, kCountArea, kTemperatureArea,
                                kColorTextArea, kFlashArea, kCalendarArea}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ItemEditorsFit, ::testing::Values(u"English", u"简体中文"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "English" : "Chinese");
                         });

} // namespace
