// The movie item plug-in's export: its table and the fingerprint of the records it was built
// against. The entries that build or show a movie's frames go through the current editor and give
// what a missing editor gives while there is none. The frame blocks and the capture jobs filling
// them are the ledger's: a block goes either with the player that took it or, when no player took
// it, back through FreeBuffer with kind 0. No exception leaves an entry: a call that fails gives
// what a call without a record gives.

#include "player/area_player_thread.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/flash/flash_capture.h"
#include "plugins/flash/flash_form.h"
#include "plugins/flash/flash_page.h"
#include "plugins/flash/flash_preview.h"
#include "plugins/flash/flash_render.h"
#include "plugins/flash/frame_block_ledger.h"
#include "swf/flash.h"

#include <QFileInfo>
#include <QPointer>

#include <optional>
#include <vector>

namespace {

QPointer<FlashPage>& editor()
{
    static QPointer<FlashPage> current;
    return current;
}

// A player or capture job pins the library while it runs, so the ledger outlives them all.
FrameBlockLedger& ledger()
{
    static FrameBlockLedger blocks;
    return blocks;
}

// What BuildSendData last returned; the program copies it before the next call.
struct SendBuffer
{
    std::vector<std::uint8_t> bytes;
    ItemSendData record;
};

SendBuffer& sendBuffer()
{
    static SendBuffer buffer;
    return buffer;
}

QWidget* CreateEditor(QWidget* parent, QWidget* notify)
{
    return guardedEntry<QWidget*>(nullptr, [=] {
        // A second call makes a second editor current; the first one stays with its parent.
        auto* page = new FlashPage(parent, notify);
        page->hide();
        editor() = page;
        return page;
    });
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int show)
{
    if (editor() != nullptr)
        guardedEntry(0, [=] {
            editor()->LoadItem(static_cast<FlashItemParams*>(params), display, context, show);
            return 0;
        });
}

int DestroyEditor()
{
    // The editor goes with its parent window, which the program destroys.
    return -1;
}

int StoreItem()
{
    return editor() != nullptr ? guardedEntry(0, [] { return editor()->StoreItem(); }) : 0;
}

ItemSendData* sendDataOf(const FlashItemParams& params, const RegionDisplayInfo& display)
{
    std::optional<std::vector<std::uint8_t>> bytes = flash::captureSendData(params, display);
    if (!bytes)
        return nullptr;
    SendBuffer& buffer = sendBuffer();
    buffer.bytes = std::move(*bytes);
    buffer.record.data = buffer.bytes.data();
    buffer.record.length = std::int32_t(buffer.bytes.size());
    return &buffer.record;
}

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext* context, int)
{
    if (editor() == nullptr || params == nullptr || display == nullptr || context == nullptr)
        return nullptr;
    return guardedEntry<ItemSendData*>(
        nullptr, [=] { return sendDataOf(*static_cast<FlashItemParams*>(params), *display); });
}

void Reserved5() {}
void Reserved6(int) {}

void FreeBuffer(void* buffer, int kind)
{
    if (kind == kBufferBorderPlugin)
        delete[] static_cast<std::uint8_t*>(buffer);
    else if (kind == kBufferPluginHeap && buffer != nullptr)
        guardedEntry(false,
                     [=] { return ledger().releaseUntaken(static_cast<std::uint8_t*>(buffer)); });
}

void* AllocBuffer(int size, int kind)
{
    return guardedEntry<void*>(nullptr, [=]() -> void* {
        if (kind == kBufferPluginHeap)
            return ledger().allocate(size);
        BorderPluginFunctions* border = editor() != nullptr ? editor()->borderPlugin() : nullptr;
        if (kind == kBufferBorderPlugin && border != nullptr && border->AllocBuffer != nullptr)
            return border->AllocBuffer(size, kBufferBorderPlugin);
        return nullptr;
    });
}

FrameDataResult* BuildFrameData(FrameDataResult* out, void* params, RegionDisplayInfo* display,
                                RegionContext* context)
{
    if (editor() == nullptr || out == nullptr || params == nullptr || display == nullptr ||
        context == nullptr)
        return out;
    guardedEntry(0, [=] {
        flash::startFrameCapture(*out, *static_cast<FlashItemParams*>(params), *display, ledger());
        return 0;
    });
    return out;
}

// Called by the player that took the block, on its thread, once it has joined the capture job.
void releasePlayedBlock(std::uint8_t* block)
{
    guardedEntry(0, [=] {
        ledger().releaseTaken(block);
        return 0;
    });
}

// The player takes the block and its capture job from the area's record: from then on the area
// neither joins the job nor frees the block, so both are let go once.
int startMoviePlayer(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    if (!ledger().take(frames->data))
        return 0;
    AreaPlayerOptions options;
    options.startDelay_ms = kMovieStartDelay_ms;
    options.ownsBlock = true;
    options.releaseBlock = &releasePlayedBlock;
    const int id = startAreaEffectPlayer(target, frames, options, outThread);
    if (id < kFirstPlayerId) {
        ledger().untake(frames->data);
        return id;
    }
    frames->data = nullptr;
    frames->length = 0;
    frames->playerThread = nullptr;
    return id;
}

int StartFrameThread(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    if (outThread != nullptr)
        *outThread = nullptr;
    if (target == nullptr || frames == nullptr || outThread == nullptr)
        return 0;
    return guardedEntry(0, [=] { return startMoviePlayer(target, frames, outThread); });
}

// The editor's movie of the area at the area's inner size, opened and kept in its cache when it
// is not there yet; null when the file is missing or cannot be read.
myflash::CFlash* previewMovie(FlashPage& page, const FlashItemParams& params)
{
    const QString path = flash::MoviePath(params);
    if (!QFileInfo(path).isFile())
        return nullptr;
    if (myflash::CFlash* cached = page.movieCache().find(path)) {
        const flash::MovieArea area = flash::movieArea(params);
        cached->SetWidthAndHeight(area.width, area.height);
        return cached;
    }
    std::unique_ptr<myflash::CFlash> loaded = flash::loadAreaMovie(params);
    return loaded ? page.movieCache().add(path, std::move(loaded)) : nullptr;
}

// The picture stays the plug-in's until the next call; the canvas learns the page shown.
const std::uint8_t* previewOf(int requested, int* outLength, FlashItemParams& params,
                              const RegionDisplayInfo& display)
{
    static flash::PreviewRenderer renderer;
    flash::PreviewPage shown;
    const std::vector<std::uint8_t>* rows =
        renderer.render(requested, params, display, previewMovie(*editor(), params), shown);
    if (rows == nullptr)
        return nullptr;
    params.pageCount = shown.pageCount;
    params.currentPage = shown.page;
    postMessage(editor()->notifyWindow(), WM_ITEM_PAGECHANGED, WPARAM(shown.page),
                LPARAM(shown.pageCount));
    if (outLength != nullptr)
        *outLength = int(rows->size());
    return rows->data();
}

const std::uint8_t* RenderPreview(int page, int* outLength, void* params,
                                  RegionDisplayInfo* display, RegionContext* context)
{
    if (outLength != nullptr)
        *outLength = 0;
    if (editor() == nullptr || params == nullptr || display == nullptr || context == nullptr)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=] {
        return previewOf(page, outLength, *static_cast<FlashItemParams*>(params), *display);
    });
}

int Reserved13(int)
{
    return 1;
}

int PreTranslateMessage(PluginMessage*)
{
    return 0;
}

void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    if (editor() != nullptr)
        guardedEntry(0, [=] {
            editor()->SetBorderPlugin(border, borderEditor);
            return 0;
        });
}

ItemPluginFunctions table = {
    &CreateEditor,   &LoadItem,         &DestroyEditor,       &StoreItem,      &BuildSendData,
    &Reserved5,      &Reserved6,        &Reserved6,           &FreeBuffer,     &AllocBuffer,
    &BuildFrameData, &StartFrameThread, &RenderPreview,       &Reserved13,     &Reserved13,
    &Reserved13,     &Reserved13,       &PreTranslateMessage, &SetBorderPlugin};

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
