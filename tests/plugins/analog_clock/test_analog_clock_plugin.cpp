// The built analog clock plug-in as the program loads it: through the registry, its send and
// preview entries, its buffers, and its editor page taking the limits the preview leaves.

#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/service/text_fit_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kPluginFolder = QStringLiteral(ANALOG_CLOCK_PLUGIN_DIR);
constexpr int kAnalogClockPluginType = 4;

class AnalogClockPlugin : public clocktest::ClockPluginTest
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kAnalogClockPluginType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        clocktest::setUpScreen(display, context, texts, 32, 1);
        params.rect = {0, 0, 64, 32};
        params.HourRadisu_Dial = 2;
        params.MinuteRadius_Dial = 1;
        params.FontType_Dial = params.WeekFontType_Dial = params.YearFontType_Dial =
            QStringLiteral("LX_Font");
        params.FontSize_Dial = params.WeekFontSize_Dial = params.YearFontSize_Dial = 9;
    }

    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    DialItemParams params;
};

TEST_F(AnalogClockPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Dial.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

TEST_F(AnalogClockPlugin, SendDataIsReplacedOnEachCall)
{
    ItemSendData* first = table->BuildSendData(&params, &display, &context, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 5);
    // Block H opens with the radius: (32 - 2 x 2) / 2, less one on an even side.
    EXPECT_EQ(quint8(first->data[0]), 0);
    EXPECT_EQ(quint8(first->data[1]), 13);
    params.HOURDIFF_Dial = -5;
    ItemSendData* second = table->BuildSendData(&params, &display, &context, 6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(quint8(second->data[8]), 0xFB);
    EXPECT_EQ(second->tag, 6);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
}

TEST_F(AnalogClockPlugin, PreviewIsTheAreaInDotsAndNothingWithoutContext)
{
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    for (int dots : {1, 3}) {
        display.nZoom = dots;
        EXPECT_NE(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
        EXPECT_EQ(length, 16 * dots * dots * 64 * 32);
    }
    params.border.BorderType = 1;
    params.border.WidthMagic = 16;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(AnalogClockPlugin, BuffersComeFromTheirOwners)
{
    // Kind 1 is the editor library's, which the plug-in loads when first asked.
    void* text = table->AllocBuffer(16, 1);
    EXPECT_NE(text, nullptr);
    table->FreeBuffer(text, 1);
    void* own = table->AllocBuffer(16, 0);
    EXPECT_NE(own, nullptr);
    table->FreeBuffer(own, 0);
    EXPECT_EQ(table->AllocBuffer(16, 3), nullptr);
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
}

TEST_F(AnalogClockPlugin, ThePreviewLeavesTheEditorTheWeekTextsLimit)
{
    ASSERT_NE(openEditor(), nullptr);
    params.nUearType_Dial = 1;
    params.nWeekType_Dial = 2;
    table->LoadItem(&params, &display, &context, 1);
    int length = 0;
    ASSERT_NE(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
    const int limit =
        analog_clock::LayoutDial(params, clock_common::CurrentWallClock()).week.smallestX;

    params.nWeekPosX_Dial = limit + 2;
    table->LoadItem(&params, &display, &context, 1);
    auto* left = editor->findChild<QToolButton*>(QStringLiteral("5077"));
    ASSERT_NE(left, nullptr);
    for (int i = 0; i < 4; ++i)
        testsupport::clickWidget(left);
    EXPECT_EQ(params.nWeekPosX_Dial, limit);

    // Unbound, the page writes nothing.
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    params.border.WidthMagic = 5;
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(params.border.WidthMagic, 5);
}

// The program makes the page while its main window is built, before anything shows: the page
// comes up with the window, and then lists every face, though no item was shown yet.
TEST_F(AnalogClockPlugin, APageMadeUnderAWindowNotShownYetShowsWithItWithEveryFace)
{
    if (editor != nullptr)
        table->DestroyEditor();
    editor = nullptr;
    parent->hide();
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_FALSE(editor->isHidden());
    EXPECT_FALSE(editor->isVisible());

    parent->show();
    EXPECT_TRUE(editor->isVisible());
    auto* faces = editor->findChild<QComboBox*>(QStringLiteral("5034"));
    ASSERT_NE(faces, nullptr);
    QStringList listed;
    for (int i = 0; i < faces->count(); ++i)
        listed << faces->itemText(i);
    EXPECT_EQ(listed, item_frame::ClockFontFaces(QFontDatabase::families()));
    parent->hide();
    // The next test opens a page of its own, never laid out, as the program makes it.
    table->DestroyEditor();
    editor = nullptr;
}

// The analog clock keeps its border words in an order of its own: the border window's settings
// reach the record's fields by name.
TEST_F(AnalogClockPlugin, TheBorderCheckSwitchesTheBorderAndTellsTheCanvas)
{
    ASSERT_NE(border, nullptr) << registry->loadProblems().join(u'\n').toStdString();
    QWidget* page = openEditor();
    params.border.WidthMagic = 1;
    params.border.IndexTricolorMagic = 2;
    table->LoadItem(&params, &display, &context, 1);
    auto* check = page->findChild<QCheckBox*>(QStringLiteral("5032"));
    ASSERT_NE(check, nullptr);
    const int before = notify->itemChanges;

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("5031"))->isEnabled());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify->itemChanges > before; }));
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_EQ(params.border.WidthMagic, 1);
    EXPECT_EQ(params.border.IndexTricolorMagic, 2);
    EXPECT_GT(params.border.LengthMagic, 0);

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 0);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// The pane gives the page the room it asks for; every label, box and list then shows its whole
// text, also once the texts of another language replaced those it was first shown with.
TEST_F(AnalogClockPlugin, EveryTextOfThePageShowsWholeInEnglishAndChinese)
{
    CLanguageTable languages;
    languages.ScanLanguageFolder(GetAppDirectory() + QStringLiteral("/language"));
    ASSERT_FALSE(languages.LoadLanguage(QStringLiteral("English")).isEmpty());
    display.pLanguageTable = &languages;
    display.nColorType = 2;
    if (editor != nullptr)
        table->DestroyEditor();
    editor = nullptr;
    parent->resize(400, 200);
    parent->show();
    ASSERT_NE(openEditor(), nullptr);
    table->LoadItem(&params, &display, &context, 1);
    for (const char16_t* language : {u"English", u"简体中文", u"English"}) {
        SCOPED_TRACE(QString::fromUtf16(language).toStdString());
        ASSERT_FALSE(languages.LoadLanguage(QString::fromUtf16(language)).isEmpty());
        sendMessage(editor, kEditorLanguageMessage);
        QCoreApplication::processEvents();
        editor->resize(editor->sizeHint());
        parent->resize(editor->size());
        QCoreApplication::processEvents();
        const QStringList cut = testsupport::cutTexts(*editor);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_NE(languages.GetText(u"ClockParameters"), u"ClockParameters");
    }
    parent->hide();
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
