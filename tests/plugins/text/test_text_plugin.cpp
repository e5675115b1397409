// The built text plug-in as the program loads it: through the registry, its entries without and
// with an editor, and its editor page driven offscreen as the user drives it.

#include "controls/lists/colour_combo_box.h"
#include "model/settings/language_table.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "tests/plugins/text/editor_suite.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kPluginFolder = QStringLiteral(TEXT_PLUGIN_DIR);

// The canvas' stand-in: counts what the editor posts it.
class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow()
        : MessageWindow(this)
    {
        for (std::uint32_t message :
             {WM_EDITOR_RECTCHANGED, WM_ITEM_CHANGED, WM_ITEM_PAGECHANGED, WM_EDITOR_NOTIFY})
            onMessage(message, [this, message](const WindowMessage&) {
                ++counts[message];
                return LRESULT(0);
            });
    }
    std::map<std::uint32_t, int> counts;
};

// A border table whose allocations are counted.
int borderAllocations = 0;
void* countedBorderAlloc(int size, int)
{
    ++borderAllocations;
    return new std::uint8_t[std::size_t(size)]();
}

class TextPlugin : public testsupport::TextEditorSuite
{
protected:
    static void SetUpTestSuite()
    {
        loadPlugin();
        notify = new NotifyWindow;
    }
    static void TearDownTestSuite()
    {
        unloadPlugin();
        delete notify;
    }

    void SetUp() override
    {
        expectLoaded();
        display.nScreenWidth = 128;
        display.nScreenHeight = 32;
        display.nColorType = 2;
        display.nZoom = 1;
        display.nTextScan = 30;
        display.pLanguageTable = language;
        context.display = display;
        params.rect = {8, 0, 64, 16};
        params.ShowTime = 30;
        params.ClearMode = 201;
        params.ClearTime = 20;
        params.DwellTime = 3;
    }

    QWidget* openEditor()
    {
        if (editor == nullptr)
            editor = table->CreateEditor(parent, notify);
        return editor;
    }
    template<class Control> Control* control(const char* name)
    {
        auto* found = editor->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static inline NotifyWindow* notify = nullptr;
    RegionDisplayInfo display;
    RegionContext context;
    TextItemParams params;
};

TEST_F(TextPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Scribelet.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

// Each test runs in a process of its own: here no editor was ever created.
TEST_F(TextPlugin, WithoutAnEditorEveryEntryGivesItsDefault)
{
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(table->BuildSendData(&params, &display, &context, 0), nullptr);
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
    int length = -1;
    EXPECT_EQ(table->RenderPreview(1, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
    FrameDataResult frames;
    frames.length = 7;
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 7);
    table->LoadItem(&params, &display, &context, 1);
    BorderPluginFunctions border{};
    border.AllocBuffer = &countedBorderAlloc;
    table->SetBorderPlugin(&border, nullptr);
    EXPECT_EQ(table->AllocBuffer(8, kBufferBorderPlugin), nullptr);
    EXPECT_EQ(borderAllocations, 0);
    EXPECT_EQ(table->DestroyEditor(), -1);
    EXPECT_EQ(table->Reserved13(0), 1);
    table->FreeBuffer(nullptr, kBufferPluginHeap);
    // The editor library's buffers need no editor: a project's texts load before any is made.
    void* text = table->AllocBuffer(5, kBufferEditorLibrary);
    EXPECT_NE(text, nullptr);
    table->FreeBuffer(text, kBufferEditorLibrary);
    EXPECT_EQ(table->AllocBuffer(5, 7), nullptr);
}

TEST_F(TextPlugin, BorderBuffersComeFromTheBorderTableOnce)
{
    openEditor();
    BorderPluginFunctions border{};
    border.AllocBuffer = &countedBorderAlloc;
    table->SetBorderPlugin(&border, nullptr);
    void* block = table->AllocBuffer(12, kBufferBorderPlugin);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(borderAllocations, 1);
    table->FreeBuffer(block, kBufferBorderPlugin);
    table->SetBorderPlugin(nullptr, nullptr);
}

TEST_F(TextPlugin, TypedTextIsStoredAndRendered)
{
    openEditor();
    table->LoadItem(&params, &display, &context, 1);
    auto* text = editor->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    testsupport::typeText(text, QStringLiteral("Hi"));
    EXPECT_TRUE(
        testsupport::processEventsUntil([&] { return notify->counts[WM_EDITOR_NOTIFY] > 0; }));
    EXPECT_EQ(table->StoreItem(), 0);
    ASSERT_NE(params.Content, nullptr);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(params.Content), params.DataLength)
                    .startsWith("{\\rtf1"));

    ItemSendData* sent = table->BuildSendData(&params, &display, &context, 0);
    ASSERT_NE(sent, nullptr);
    // 64 columns of 16 rows, three planes, one page.
    EXPECT_EQ(sent->length, 8 * 16 * 3);
    EXPECT_TRUE(std::any_of(sent->data, sent->data + sent->length, [](auto b) { return b != 0; }));

    int length = 0;
    const std::uint8_t* pixels = table->RenderPreview(1, &length, &params, &display, &context);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(length, 16 * ((64 * 3 + 3) / 4 * 4));
    EXPECT_EQ(params.pageCount, 1);
    EXPECT_TRUE(
        testsupport::processEventsUntil([&] { return notify->counts[WM_ITEM_PAGECHANGED] > 0; }));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    table->FreeBuffer(params.Content, kBufferEditorLibrary);
}

// A call without the screen's records renders the block it is given, on the screen of the call
// before; never a block of an earlier call, which may be gone.
TEST_F(TextPlugin, SendDataIsTheGivenBlocksOnTheLastScreenGiven)
{
    openEditor();
    const ItemSendData* first = table->BuildSendData(&params, &display, &context, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->length, 8 * 16 * 3); // an empty text is one dark page
    TextItemParams narrow = params;
    narrow.rect.AreaW = 32;
    const ItemSendData* second = table->BuildSendData(&narrow, nullptr, nullptr, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->length, 4 * 16 * 3);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
}

TEST_F(TextPlugin, ContinuousMovesDropTheDwellAndTheClearEffect)
{
    openEditor();
    params.ShowMode = 1;
    params.ClearMode = 5;
    params.DwellTime = 4;
    table->LoadItem(&params, &display, &context, 1);
    control<QCheckBox>("ContinueMove")->click();
    control<QRadioButton>("ContinueLeft")->click();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return params.ClearMode == 201; }));
    EXPECT_EQ(params.ShowMode, 202);
    EXPECT_EQ(params.DwellTime, 0);
    EXPECT_EQ(control<QLineEdit>("DwellTime")->text(), u"0");
    EXPECT_TRUE(control<QCheckBox>("NeedEndToEnd")->isEnabled());

    // Back to an ordinary effect: the dwell of 0 becomes 3.
    control<QCheckBox>("ContinueMove")->click();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return params.DwellTime == 3; }));
    EXPECT_EQ(params.ShowMode, 1);
    EXPECT_EQ(params.ClearMode, 201);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TextPlugin, LoadedSpeedsSelectTheirEntries)
{
    openEditor();
    struct Case
    {
        int stored;
        const char16_t* shown;
    };
    for (const Case& c : {Case{110, u"100"}, Case{0, u"15"}, Case{200, u"200("}}) {
        params.ShowTime = c.stored;
        table->LoadItem(&params, &display, &context, 1);
        EXPECT_TRUE(control<QComboBox>("ShowTime")->currentText().startsWith(c.shown)) << c.stored;
    }
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TextPlugin, ATooNarrowWidthIsRefusedInsideABorder)
{
    openEditor();
    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    params.rect = {8, 0, 40, 16};
    table->LoadItem(&params, &display, &context, 1);
    auto* width = control<QLineEdit>("AreaW");
    width->setText(QStringLiteral("10"));
    Q_EMIT width->editingFinished();
    EXPECT_EQ(width->text(), u"40");
    EXPECT_EQ(params.rect.AreaW, 40);
    width->setText(QStringLiteral("20"));
    Q_EMIT width->editingFinished();
    EXPECT_EQ(params.rect.AreaW, 20);
    EXPECT_TRUE(
        testsupport::processEventsUntil([&] { return notify->counts[WM_EDITOR_RECTCHANGED] > 0; }));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TextPlugin, ALockedAreaAloneInItsProgramFillsTheScreen)
{
    openEditor();
    display.m_ScreenType = 1;
    context.nBorderWidth = 2;
    context.nProgramFlag = 1;
    table->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(params.rect.PointX, 2);
    EXPECT_EQ(params.rect.AreaW, 124);
    EXPECT_EQ(params.rect.AreaH, 28);
    EXPECT_FALSE(control<QLineEdit>("PointX")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("BorderType")->isEnabled());
    EXPECT_TRUE(
        testsupport::processEventsUntil([&] { return notify->counts[WM_ITEM_CHANGED] > 0; }));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TextPlugin, ColoursTheScreenCannotShowAreNeitherOfferedNorKept)
{
    openEditor();
    display.nColorType = 1;
    params.StrokeColor = 5;
    params.indexBackgroundColor = 6;
    table->LoadItem(&params, &display, &context, 1);
    // Two colours: red, green, yellow, and black, which lights no plane of such a screen.
    auto* background = control<CColourComboBox>("indexBackgroundColor");
    ASSERT_EQ(background->count(), 4);
    EXPECT_EQ(background->colorsOf(3).value(0), QColor(Qt::black));
    EXPECT_EQ(control<CColourComboBox>("StrokeColor")->count(), 3);
    EXPECT_EQ(params.StrokeColor, 0);
    EXPECT_EQ(params.indexBackgroundColor, 0);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(TextPlugin, APictureBackgroundNeedsTheScreensConsent)
{
    openEditor();
    table->LoadItem(&params, &display, &context, 1);
    auto* box = control<QCheckBox>("useBG");
    QString shown;
    testsupport::onNextModalWindow([&](QWidget* window) {
        shown = window->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        window->close();
    });
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(params.background.useBG, 0);
    EXPECT_EQ(shown, language->GetText(u"BackgroundNotEnabled"));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
