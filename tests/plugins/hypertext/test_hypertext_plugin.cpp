// The built hypertext plug-in as the program loads it: through the registry, its entries without
// an editor, and with one its send data, frame block, player and preview of a bound area.

#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"
#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "tests/plugins/common/item_plugin_suite.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/support/qstring_printing.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPluginFolder = QStringLiteral(HYPERTEXT_PLUGIN_DIR);
constexpr int kHyperTextPluginType = 2;

// The canvas' stand-in: counts the page changes the preview tells it.
class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow()
        : MessageWindow(this)
    {
        onMessage(WM_ITEM_PAGECHANGED, [this](const WindowMessage&) {
            ++pageChanges;
            return LRESULT(0);
        });
    }
    int pageChanges = 0;
};

class HypertextPlugin : public testsupport::ItemPluginSuite
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kHyperTextPluginType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        expectLoaded();
        display.pLanguageTable = language;
        context.display = display;
    }

    static QWidget* openEditor()
    {
        if (editor == nullptr) {
            notify = new NotifyWindow;
            notify->setParent(parent);
            editor = table->CreateEditor(parent, notify);
        }
        return editor;
    }

    static inline NotifyWindow* notify = nullptr;

    RegionDisplayInfo display = hypertexttest::screen(1);
    RegionContext context;
    hypertexttest::HyperTextBlock block{8, 0, 32, 16};
};

TEST_F(HypertextPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + u"/Markleaf.so"_s),
              (QStringList{u"GetFunctions"_s, u"LumexaPluginAbi"_s}));
}

// Runs before any test opens the editor (the suite's tests run in order).
TEST_F(HypertextPlugin, WithoutAnEditorEveryEntryGivesItsDefault)
{
    ASSERT_EQ(editor, nullptr);
    EXPECT_EQ(table->DestroyEditor(), -1);
    EXPECT_EQ(table->StoreItem(), 0);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    PluginMessage message{nullptr, &escape};
    EXPECT_EQ(table->PreTranslateMessage(&message), 0);
    EXPECT_EQ(table->BuildSendData(&block.params, &display, &context, 0), nullptr);
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
    int length = -1;
    EXPECT_EQ(table->RenderPreview(1, &length, &block.params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
    FrameDataResult frames;
    EXPECT_EQ(table->BuildFrameData(&frames, &block.params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    for (auto reserved :
         {table->Reserved13, table->Reserved14, table->Reserved15, table->Reserved16})
        EXPECT_EQ(reserved(0), 1);
    void* buffer = table->AllocBuffer(16, kBufferPluginHeap);
    EXPECT_NE(buffer, nullptr);
    table->FreeBuffer(buffer, kBufferPluginHeap);
    table->FreeBuffer(nullptr, kBufferPluginHeap);
    EXPECT_EQ(table->AllocBuffer(16, kBufferEditorLibrary), nullptr);
    EXPECT_EQ(table->AllocBuffer(16, kBufferBorderPlugin), nullptr);
}

TEST_F(HypertextPlugin, ABoundAreaWithoutPagesGetsAPageFileAndPlays)
{
    ASSERT_NE(openEditor(), nullptr);
    table->LoadItem(&block.params, &display, &context, 0);
    ASSERT_EQ(block.params.ItemCount, 1);
    EXPECT_TRUE(block.pages[0].FileName.endsWith(u".hf"_s));
    EXPECT_TRUE(block.pages[0].FileName.contains(u"/hypertext"_s));
    EXPECT_TRUE(QFileInfo(block.pages[0].FileName).isFile());

    FrameDataResult frames;
    table->BuildFrameData(&frames, &block.params, &display, &context);
    ASSERT_NE(frames.data, nullptr);
    const AreaBlockResult read =
        readAreaDataBlock({frames.data, std::size_t(frames.length)}, frames.colorType);
    ASSERT_TRUE(read.block && read.block->playable());

    const int rowBytes = (display.nScreenWidth + 7) / 8;
    std::vector<std::uint8_t> red(std::size_t(rowBytes * display.nScreenHeight));
    std::vector<std::uint8_t> green(red.size());
    FrameTarget target{int(red.size()), red.data(), green.data(), nullptr, nullptr, nullptr};
    WorkerThread* started = nullptr;
    const int player = table->StartFrameThread(&target, &frames, &started);
    EXPECT_GE(player, 2);
    std::unique_ptr<WorkerThread> thread(started);
    ASSERT_NE(thread, nullptr);
    thread->postThreadMessage(kThreadMessageQuit);
    EXPECT_TRUE(thread->join(5000));
    table->FreeBuffer(frames.data, kBufferPluginHeap);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// The plug-in's message boxes read their texts from the language table the area was bound with,
// the only one the plug-in has.
TEST_F(HypertextPlugin, AMissingPageFileIsToldInTheLanguagesText)
{
    QWidget* page = openEditor();
    ASSERT_NE(page, nullptr);
    const QString missing = u"/no/such/page.hf"_s;
    ASSERT_FALSE(hypertext::AppendPage(block.params, missing));
    table->LoadItem(&block.params, &display, &context, 1);
    auto* list = page->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    QString told;
    testsupport::onNextModalWindow([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(told, language->GetText(u"InvalidatePath") + u'\n' + missing);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(HypertextPlugin, EscapeInTheEditorStopsThere)
{
    QWidget* page = openEditor();
    ASSERT_NE(page, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    PluginMessage inside{page, &escape};
    EXPECT_EQ(table->PreTranslateMessage(&inside), 1);
    PluginMessage elsewhere{parent, &escape};
    EXPECT_EQ(table->PreTranslateMessage(&elsewhere), 0);
}

TEST_F(HypertextPlugin, EntryElevenWithoutABlockStartsNoPlayer)
{
    ASSERT_NE(openEditor(), nullptr);
    std::vector<std::uint8_t> plane(16 * 64);
    FrameTarget target{int(plane.size()), plane.data(), plane.data(), nullptr, nullptr, nullptr};
    std::uint8_t shortBlock[39] = {0, '1'};
    const struct
    {
        std::uint8_t* data;
        int length;
    } cases[] = {{nullptr, 0}, {shortBlock, int(sizeof shortBlock)}};
    for (const auto& c : cases) {
        FrameDataResult frames;
        frames.data = c.data;
        frames.length = c.length;
        WorkerThread* started = reinterpret_cast<WorkerThread*>(&frames);
        EXPECT_EQ(table->StartFrameThread(&target, &frames, &started), 0) << c.length;
        EXPECT_EQ(started, nullptr);
    }
}

TEST_F(HypertextPlugin, SendDataAndPreviewOfABoundArea)
{
    ASSERT_NE(openEditor(), nullptr);
    // A picture that is not there is one dark frame at the controller's speeds, 30 + 4 and 20 + 4.
    ASSERT_FALSE(hypertext::AppendPage(block.params, u"/no/such/picture.png"_s));
    const ItemSendData* sent = table->BuildSendData(&block.params, &display, &context, 0);
    ASSERT_NE(sent, nullptr);
    ASSERT_GE(sent->length, 20);
    EXPECT_EQ(sent->data[3], 34);
    EXPECT_EQ(sent->data[5], 24);
    EXPECT_EQ(sent->data[8], 1);

    display.nZoom = 2;
    const int before = notify->pageChanges;
    int length = 0;
    const std::uint8_t* pixels =
        table->RenderPreview(1, &length, &block.params, &display, &context);
    ASSERT_NE(pixels, nullptr);
    // 32 x 16 LEDs at zoom 2: rows of 192 bytes, 32 rows, all unlit grey.
    EXPECT_EQ(length, 192 * 32);
    EXPECT_EQ(pixels[0], 68);
    // A page without frames changes no page on the canvas.
    EXPECT_EQ(notify->pageChanges, before);

    // A red picture shows as red LEDs, and the canvas hears of its page first.
    QTemporaryDir folder;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    block.pages[0].FileName = folder.filePath(u"red.png"_s);
    ASSERT_TRUE(QImageWriter(block.pages[0].FileName).write(red));
    pixels = table->RenderPreview(1, &length, &block.params, &display, &context);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ((std::array{pixels[0], pixels[1], pixels[2]}),
              (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(notify->pageChanges, before + 1);
}

} // namespace
