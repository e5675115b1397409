// The built movie plug-in as the program loads it: through the registry, what its entries give
// before an editor exists, its buffers, and the player it starts for an area's frame block.

#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/item/item_params_flash.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const QString kPluginFolder = QStringLiteral(FLASH_PLUGIN_DIR);
constexpr int kFlashPluginType = 9;

// A paged block of one still page of `frames` one-plane frames of an 8 x 2 area at (0, 0), as
// the plug-in's frame data lays it out: 40 header bytes, the 20-byte page header, the frames.
int writeStillBlock(std::uint8_t* block, int frames)
{
    constexpr int kFrameBytes = 2;
    const int dataLength = 20 + frames * kFrameBytes;
    std::memset(block, 0, std::size_t(40 + dataLength));
    block[1] = '1';
    block[7] = 8;
    block[9] = 2;
    block[13] = 1;
    block[16] = 1;
    block[34] = std::uint8_t(dataLength >> 8);
    block[35] = std::uint8_t(dataLength);
    std::uint8_t* page = block + 40;
    page[3] = 1;
    page[7] = std::uint8_t(frames >> 8);
    page[8] = std::uint8_t(frames);
    page[9] = 1;
    for (int frame = 0; frame < frames; ++frame)
        page[20 + frame * kFrameBytes] = 0xFF;
    return 40 + dataLength;
}

class FlashPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registry = new PluginRegistry(kPluginFolder); }
    static void TearDownTestSuite()
    {
        delete registry;
        registry = nullptr;
    }

    void SetUp() override
    {
        table = registry->GetPluginFunctions(kFlashPluginType);
        ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
        screen.assign(8, 0);
        target.planeBytes = std::int32_t(screen.size());
        target.redPlane = screen.data();
        target.planesLock = &planesMutex;
        frames.screenWidth = 8;
        frames.screenHeight = 8;
    }

    // The area's record holds a block of `frames` frames from the plug-in's own heap.
    void giveAreaABlock(int frameCount)
    {
        constexpr int kRoom = 200;
        frames.data = static_cast<std::uint8_t*>(table->AllocBuffer(kRoom, kBufferPluginHeap));
        ASSERT_NE(frames.data, nullptr);
        frames.length = writeStillBlock(frames.data, frameCount);
    }

    static inline PluginRegistry* registry = nullptr;
    ItemPluginFunctions* table = nullptr;
    std::vector<std::uint8_t> screen;
    std::mutex planesMutex;
    FrameTarget target;
    FrameDataResult frames;
};

TEST_F(FlashPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Reelpane.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

// Before any editor exists the entries that need one give their fixed defaults and touch nothing.
TEST_F(FlashPlugin, EntriesWithoutAnEditorGiveTheirDefaults)
{
    FlashItemParams params;
    params.rect = {0, 0, 32, 16};
    RegionDisplayInfo display;
    display.nScreenWidth = 64;
    display.nScreenHeight = 32;
    RegionContext context;

    table->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(table->BuildSendData(&params, &display, &context, 0), nullptr);
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.playerThread, nullptr);
    int length = -1;
    EXPECT_EQ(table->RenderPreview(1, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
    table->SetBorderPlugin(nullptr, nullptr);
    EXPECT_EQ(table->DestroyEditor(), -1);
    EXPECT_EQ(table->PreTranslateMessage(nullptr), 0);
    for (auto reserved :
         {table->Reserved13, table->Reserved14, table->Reserved15, table->Reserved16})
        EXPECT_EQ(reserved(0), 1);
}

TEST_F(FlashPlugin, BuffersComeOnlyFromItsOwnHeapWithoutAnEditor)
{
    // No border table yet, and the plug-in embeds no editor library.
    EXPECT_EQ(table->AllocBuffer(16, kBufferBorderPlugin), nullptr);
    EXPECT_EQ(table->AllocBuffer(16, kBufferEditorLibrary), nullptr);
    EXPECT_EQ(table->AllocBuffer(0, kBufferPluginHeap), nullptr);
    table->FreeBuffer(nullptr, kBufferBorderPlugin);
    table->FreeBuffer(new std::uint8_t[8], kBufferBorderPlugin);

    auto* heap = static_cast<std::uint8_t*>(table->AllocBuffer(64, kBufferPluginHeap));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(std::count(heap, heap + 64, 0), 64);
    table->FreeBuffer(heap, kBufferPluginHeap);
    // A second release of the same buffer, or one that is not the plug-in's, frees nothing.
    table->FreeBuffer(heap, kBufferPluginHeap);
    std::uint8_t foreign[4] = {};
    table->FreeBuffer(foreign, kBufferPluginHeap);
}

// The border pattern buffers come from the border plug-in the program hands the editor.
TEST_F(FlashPlugin, BorderBuffersComeFromTheProgramsBorderPlugin)
{
    BorderPluginFunctions* border = registry->LoadBorderPlugin();
    ASSERT_NE(border, nullptr);
    // The border window is the program's and outlives the page that uses it.
    std::unique_ptr<QWidget> borderEditor(border->CreateEditor());
    QWidget parent;
    QWidget notify;
    ASSERT_NE(table->CreateEditor(&parent, &notify), nullptr);
    table->SetBorderPlugin(border, borderEditor.get());
    void* pattern = table->AllocBuffer(16, kBufferBorderPlugin);
    EXPECT_NE(pattern, nullptr);
    table->FreeBuffer(pattern, kBufferBorderPlugin);
}

// The canvas' stand-in: the last page change the editor posted it.
class PageWindow : public QWidget, public MessageWindow
{
public:
    PageWindow()
        : MessageWindow(this)
    {
        onMessage(WM_ITEM_PAGECHANGED, [this](const WindowMessage& message) {
            page = int(message.wParam);
            pageCount = int(message.lParam);
            return 0;
        });
    }
    int page = 0;
    int pageCount = 0;
};

// A page of the area as LED dots, with the page shown stored in the block and told to the canvas.
TEST_F(FlashPlugin, PreviewShowsAPageAndTellsTheCanvasWhichOne)
{
    QTemporaryDir folder;
    const QString path = flashtest::writeMovie(folder, QStringLiteral("bar.swf"),
                                               flashtest::columnMovie(12, 32, Qt::red));
    QWidget parent;
    PageWindow canvas;
    ASSERT_NE(table->CreateEditor(&parent, &canvas), nullptr);
    FlashItemParams params = flashtest::areaParams(path, 0, 0, 32, 8);
    RegionDisplayInfo display = flashtest::display(0);
    RegionContext context;

    int length = 0;
    const std::uint8_t* rows = table->RenderPreview(3, &length, &params, &display, &context);
    ASSERT_NE(rows, nullptr);
    // 32 pixels of 3 bytes a row, 8 rows; page 3 shows movie frame 2, lit in column 2.
    EXPECT_EQ(length, 32 * 3 * 8);
    EXPECT_EQ(rows[1 * 3], 68);
    EXPECT_EQ(rows[2 * 3], 255);
    EXPECT_EQ(rows[2 * 3 + 1], 0);
    EXPECT_EQ(params.currentPage, 3);
    EXPECT_EQ(params.pageCount, 12);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return canvas.page == 3; }));
    EXPECT_EQ(canvas.pageCount, 12);

    params.rect.AreaW = 0;
    EXPECT_EQ(table->RenderPreview(1, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
}

// Nothing to play gives no player, and the block stays the area's to hand back.
TEST_F(FlashPlugin, NoPlayerStartsWithoutAPlayableBlockOfItsOwn)
{
    WorkerThread* thread = reinterpret_cast<WorkerThread*>(1);
    EXPECT_EQ(table->StartFrameThread(&target, &frames, &thread), 0);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(table->StartFrameThread(&target, nullptr, &thread), 0);
    EXPECT_EQ(table->StartFrameThread(nullptr, &frames, &thread), 0);

    frames.data = static_cast<std::uint8_t*>(table->AllocBuffer(39, kBufferPluginHeap));
    frames.length = 39;
    EXPECT_EQ(table->StartFrameThread(&target, &frames, &thread), 0);
    EXPECT_EQ(thread, nullptr);
    EXPECT_NE(frames.data, nullptr);
    table->FreeBuffer(frames.data, kBufferPluginHeap);

    std::uint8_t foreign[200] = {};
    frames.data = foreign;
    frames.length = writeStillBlock(foreign, 2);
    EXPECT_EQ(table->StartFrameThread(&target, &frames, &thread), 0);
    EXPECT_EQ(thread, nullptr);
}

// The player takes the block: the area's record lets go of block and job, so that the area
// neither joins the job nor frees the block the player gives back when it ends.
TEST_F(FlashPlugin, ThePlayerTakesTheBlockFromTheAreasRecord)
{
    giveAreaABlock(3);
    std::uint8_t* block = frames.data;
    WorkerThread* thread = nullptr;
    const int id = table->StartFrameThread(&target, &frames, &thread);
    std::unique_ptr<WorkerThread> player(thread);
    ASSERT_GE(id, 2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 0);
    EXPECT_EQ(frames.playerThread, nullptr);

    // A second area record naming the same block gets no second owner.
    FrameDataResult again;
    again.screenWidth = 8;
    again.data = block;
    again.length = 200;
    WorkerThread* second = nullptr;
    EXPECT_EQ(table->StartFrameThread(&target, &again, &second), 0);
    EXPECT_EQ(second, nullptr);
    // The area's release of the taken block frees nothing.
    table->FreeBuffer(block, kBufferPluginHeap);

    player->postThreadMessage(kThreadMessagePlay);
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        std::lock_guard lock(planesMutex);
        return screen[0] == 0xFF;
    }));
    player->postThreadMessage(kThreadMessageQuit);
    ASSERT_TRUE(player->join(5000));
    EXPECT_EQ(frames.playerStop, 1);
}

} // namespace
