// The built digital clock plug-in as the program loads it: through the registry, its editor
// page driven offscreen as the user drives it, and its send and preview entries.

#include "platform/window_message.h"
#include "plugin-api/border_choices.h"
#include "plugin-api/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item_data_records.h"
#include "plugin-api/item_params_clock.h"
#include "plugin-api/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPluginFolder = QStringLiteral(TIMER_PLUGIN_DIR);

// The canvas' stand-in: counts what the editor posts it.
class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow()
        : MessageWindow(this)
    {
        onMessage(WM_EDITOR_RECTCHANGED, [this](const WindowMessage&) { return ++rectChanges, 0; });
        onMessage(WM_ITEM_CHANGED, [this](const WindowMessage&) { return ++itemChanges, 0; });
    }
    int rectChanges = 0;
    int itemChanges = 0;
};

class TimerPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registry = new PluginRegistry(kPluginFolder);
        table = registry->GetPluginFunctions(3);
        border = registry->LoadBorderPlugin();
        parent = new QWidget;
        notify = new NotifyWindow;
    }
    static void TearDownTestSuite()
    {
        if (table != nullptr && editor != nullptr)
            table->DestroyEditor();
        editor = nullptr;
        delete parent;
        delete notify;
        delete registry;
        registry = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
        display.nScreenWidth = 128;
        display.nScreenHeight = 32;
        display.nColorType = 1;
        display.nZoom = 1;
        display.nTextScan = 30;
        display.pLanguageTable = &texts;
        context.display = display;
        params.rect = {20, 0, 100, 16};
        params.strFontType = QStringLiteral("LX_Font");
        params.FontSize = 9;
        params.ShowTime = 1;
        params.TimeStyle = 1;
    }

    QWidget* openEditor()
    {
        if (editor == nullptr) {
            editor = table->CreateEditor(parent, notify);
            if (border != nullptr)
                table->SetBorderPlugin(border, border->CreateEditor());
        }
        return editor;
    }

    static inline PluginRegistry* registry = nullptr;
    static inline ItemPluginFunctions* table = nullptr;
    static inline BorderPluginFunctions* border = nullptr;
    static inline QWidget* editor = nullptr;
    static inline QWidget* parent = nullptr;
    static inline NotifyWindow* notify = nullptr;
    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    TimerItemParams params;
};

TEST_F(TimerPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Timer.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

TEST_F(TimerPlugin, SharedEntriesAnswerAsAClockItem)
{
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(table->Reserved13(0), 1);
    EXPECT_EQ(table->Reserved16(0), 1);
    EXPECT_EQ(table->AllocBuffer(16, 1), nullptr);
    FrameDataResult frames;
    frames.data = reinterpret_cast<std::uint8_t*>(&frames);
    frames.length = 7;
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 7);
}

TEST_F(TimerPlugin, SendDataIsReplacedOnEachCall)
{
    ItemSendData* first = table->BuildSendData(&params, &display, &context, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 5);
    EXPECT_EQ(quint8(first->data[0]), 0);
    params.ShowMode = 1;
    ItemSendData* second = table->BuildSendData(&params, &display, &context, 6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(quint8(second->data[0]), 1);
    EXPECT_EQ(second->tag, 6);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
}

TEST_F(TimerPlugin, PreviewIsTheAreaInDotsAndNothingWithoutContext)
{
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);

    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    for (int dots : {1, 2}) {
        display.nZoom = dots;
        const std::uint8_t* pixels = table->RenderPreview(0, &length, &params, &display, &context);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(length, 4 * dots * dots * 96 * 12);
    }
}

TEST_F(TimerPlugin, UnbindingLeavesTheRecordAlone)
{
    openEditor();
    table->LoadItem(&params, &display, &context, 1);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    params.border.WidthMagic = 5;
    table->StoreItem();
    EXPECT_EQ(params.border.WidthMagic, 5);
}

// The area's custom pattern is freed once the area goes; the shared border editor must not read it
// afterwards, as it would when a language change makes it store its settings.
TEST_F(TimerPlugin, AnUnboundAreasPatternIsNotReadAfterTheAreaFreedIt)
{
    QWidget* page = openEditor();
    ASSERT_NE(border, nullptr);
    params.border.BorderType = 1;
    params.border.TypeMagic = kCustomMode;
    params.border.CustomerBorderData = new std::uint8_t[10]{0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    params.border.CustomerBorderDataLength = 10;
    table->LoadItem(&params, &display, &context, 1);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    delete[] params.border.CustomerBorderData;
    params.border.CustomerBorderData = nullptr;

    postMessage(page, kEditorLanguageMessage, 0, 0, QStringLiteral("English"));
    testsupport::processEventsUntil([] { return false; }, 100);
}

TEST_F(TimerPlugin, TheEditorPageRefusesPositionsOffTheScreen)
{
    QWidget* page = openEditor();
    ASSERT_NE(page, nullptr);
    table->LoadItem(&params, &display, &context, 1);
    auto* x = page->findChild<QLineEdit*>(QStringLiteral("PointX"));
    ASSERT_NE(x, nullptr);
    const int before = notify->rectChanges;

    // Each change is checked as it is made: paste whole numbers.
    x->selectAll();
    x->insert(QStringLiteral("29"));
    EXPECT_EQ(x->text(), u"20");
    EXPECT_EQ(params.rect.PointX, 20);

    x->selectAll();
    x->insert(QStringLiteral("28"));
    EXPECT_EQ(params.rect.PointX, 28);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify->rectChanges > before; }));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TimerPlugin, TheEditorPageShowsWhatTheScreenAllows)
{
    QWidget* page = openEditor();
    params.ShowMode = 2;
    params.DateFontClr = 5;
    params.strFontType = QStringLiteral("No such face");
    display.m_ScreenType = 1;
    table->LoadItem(&params, &display, &context, 1);

    EXPECT_FALSE(page->findChild<QCheckBox*>(QStringLiteral("Local"))->isEnabled());
    EXPECT_FALSE(page->findChild<QLineEdit*>(QStringLiteral("PointX"))->isEnabled());
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("DateFontClr"))->currentIndex(), 0);
    EXPECT_EQ(params.DateFontClr, 5);
    auto* faces = page->findChild<QComboBox*>(QStringLiteral("strFontType"));
    EXPECT_EQ(params.strFontType, faces->itemText(0));

    // The program's own fonts are offered: a clock in one of them keeps it.
    params.strFontType = QStringLiteral("LX_Ledmosaic");
    table->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(faces->currentText(), u"LX_Ledmosaic");
    EXPECT_EQ(params.strFontType, u"LX_Ledmosaic");

    auto* mode = page->findChild<QComboBox*>(QStringLiteral("ShowMode"));
    mode->setCurrentIndex(0);
    EXPECT_EQ(params.ShowMode, 0);
    EXPECT_TRUE(page->findChild<QCheckBox*>(QStringLiteral("Local"))->isEnabled());

    auto* size = page->findChild<QComboBox*>(QStringLiteral("FontSize"));
    size->lineEdit()->clear();
    testsupport::typeText(size->lineEdit(), QStringLiteral("1a2"));
    EXPECT_EQ(size->currentText(), u"12");
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TimerPlugin, TheBorderCheckSwitchesTheBorderAndTellsTheCanvas)
{
    QWidget* page = openEditor();
    params.border.WidthMagic = 1;
    table->LoadItem(&params, &display, &context, 1);
    auto* check = page->findChild<QCheckBox*>(QStringLiteral("BorderType_timer"));
    ASSERT_NE(check, nullptr);
    const int before = notify->itemChanges;

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify->itemChanges > before; }));
    // Committing keeps the check's word and takes the border editor's others.
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_GT(params.border.WidthMagic, 0);

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 0);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
