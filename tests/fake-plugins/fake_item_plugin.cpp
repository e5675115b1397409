// A fake item plug-in for tests. The same code is built under every delivered item plug-in's file
// name (Scribelet, Timer, Temp, Chromaglyph, Timing, Dial, Markleaf, Reelpane, Almanac) into the
// test plug-in folder, each with its own name (fake_identity.cpp).
//
// Every entry appends "<name> <entry> [details]" to the shared call log (fake_plugin_log.h):
//   GetFunctions, CreateEditor, LoadItem unbind | LoadItem show <n>, DestroyEditor, StoreItem,
//   BuildSendData, Reserved5..Reserved16, FreeBuffer <kind> [unknown | wrong-kind],
//   AllocBuffer <size> <kind>, BuildFrameData, StartFrameThread, RenderPreview <page>,
//   PreTranslateMessage, SetBorderPlugin <table|null> <editor|null>;
// its editor logs EditorShown, EditorHidden, "Language <name>" (WM_USER+209, read through
// wParam and lParam) and RectChanged (WM_USER+11); the library logs Unloaded when it leaves
// memory.
//
// The editor is a real QWidget and MessageWindow, a child of the parent the host gives.
// AllocBuffer gives kinds 0, 1 and 2 from this library's heap (null for other kinds and sizes
// below 1); FreeBuffer checks that a buffer comes back with its kind. BuildFrameData leaves its
// record as it is unless told otherwise; StartFrameThread starts no player and returns 1 unless
// it was given a block to play.
//
// Control entries a test resolves with QLibrary (fake_plugin_control.h wraps them):
//   void FakeItemSetSendData(const unsigned char* data, int length)
//       what BuildSendData returns from now on: a fresh copy per call, the previous one freed;
//       null data (the start value) makes it return null.
//   void FakeItemSetPreview(const unsigned char* pixels, int length)
//       the same for RenderPreview's pixel rows and *outLength.
//   void FakeItemSetFrameData(int length)
//       from now on BuildFrameData puts a fresh AllocBuffer(length, 0) block into its record
//       (0, the start value, leaves the record alone).
//   void FakeItemSetFrameBlock(const unsigned char* block, int length)
//       from now on BuildFrameData puts a fresh AllocBuffer(length, 0) copy of this area data
//       block into its record, with the screen's colour type, zoom and size from the display
//       record, and StartFrameThread plays it as a real item does, through the area effect
//       player (startAreaEffectPlayer), returning the player's id; null (the start value) goes
//       back to FakeItemSetFrameData's behaviour.
//   int FakeItemOutstandingBuffers()                 AllocBuffer buffers not freed yet.
//   void FakeItemQueueSendData(const unsigned char* data, int length)
//       one answer of a later BuildSendData call: calls take the queued answers in order (null
//       data: that call returns null) before they fall back to FakeItemSetSendData's bytes, so
//       that every area of a screen can get bytes of its own.
//   void FakeItemBoundText(const QString* key, QString* text)
//       the text of `key` looked up, as a real plug-in does, through the language texts of the
//       display record that LoadItem bound last; "<unbound>" while none is bound.

#include "tests/fake-plugins/fake_identity.h"
#include "tests/fake-plugins/fake_plugin_log.h"

#include "platform/threads/window_message.h"
#include "player/area_player_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/plugin_abi.h"
#include "plugin-api/region_records.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

void record(const std::string& entry)
{
    fakeplugins::record(std::string(fakePluginName()) + ' ' + entry);
}

class FakeItemEditor final : public QWidget, public MessageWindow
{
public:
    explicit FakeItemEditor(QWidget* parent)
        : QWidget(parent)
        , MessageWindow(this)
    {
        onMessage(WM_USER + 209, [](const WindowMessage& message) -> LRESULT {
            const auto* characters = reinterpret_cast<const QChar*>(message.wParam);
            record("Language " + QString(characters, qsizetype(message.lParam)).toStdString());
            return 0;
        });
        onMessage(kEditorRectChangedMessage, [](const WindowMessage&) -> LRESULT {
            record("RectChanged");
            return 0;
        });
    }

    void setVisible(bool visible) override
    {
        record(visible ? "EditorShown" : "EditorHidden");
        QWidget::setVisible(visible);
    }
};

// A buffer the plug-in hands out and replaces on its next call, as the real plug-ins do.
struct ReplacedBuffer
{
    std::optional<std::vector<std::uint8_t>> source;
    std::unique_ptr<std::uint8_t[]> current;

    std::uint8_t* renew()
    {
        current.reset();
        if (!source)
            return nullptr;
        current = std::make_unique<std::uint8_t[]>(source->size() + 1);
        std::memcpy(current.get(), source->data(), source->size());
        return current.get();
    }
    void set(const unsigned char* data, int length)
    {
        if (data)
            source.emplace(data, data + std::max(length, 0));
        else
            source.reset();
    }
};

struct FakeItemState
{
    QPointer<FakeItemEditor> editor;
    ReplacedBuffer sendBytes;
    ItemSendData sendData;
    ReplacedBuffer previewBytes;
    int frameDataLength = 0;
    std::optional<std::vector<std::uint8_t>> frameBlock;
    std::map<std::uint8_t*, int> kindByBuffer;
    std::deque<ReplacedBuffer> queuedSendBytes;
    const RegionDisplayInfo* boundDisplay = nullptr;

    ~FakeItemState()
    {
        for (const auto& [buffer, kind] : kindByBuffer)
            delete[] buffer;
        record("Unloaded");
    }
};

FakeItemState state;

QWidget* CreateEditor(QWidget* parent, QWidget*)
{
    record("CreateEditor");
    state.editor = new FakeItemEditor(parent);
    return state.editor;
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext*, int show)
{
    state.boundDisplay = params ? display : nullptr;
    record(params ? "LoadItem show " + std::to_string(show) : std::string("LoadItem unbind"));
}

int DestroyEditor()
{
    record("DestroyEditor");
    delete state.editor.data();
    return -1;
}

int StoreItem()
{
    record("StoreItem");
    return 0;
}

// The answer of this BuildSendData call: the next queued one, else the fixed one. A queued
// answer stays alive until the following call, like the fixed one.
ReplacedBuffer& sendAnswer()
{
    static ReplacedBuffer lastQueued;
    if (state.queuedSendBytes.empty())
        return state.sendBytes;
    lastQueued = std::move(state.queuedSendBytes.front());
    state.queuedSendBytes.pop_front();
    return lastQueued;
}

ItemSendData* BuildSendData(void*, RegionDisplayInfo*, RegionContext*, int tag)
{
    record("BuildSendData");
    ReplacedBuffer& answer = sendAnswer();
    std::uint8_t* bytes = answer.renew();
    if (!bytes)
        return nullptr;
    state.sendData = {bytes, std::int32_t(answer.source->size()), tag};
    return &state.sendData;
}

void Reserved5()
{
    record("Reserved5");
}

template<int Slot> void ReservedWithArgument(int)
{
    record("Reserved" + std::to_string(Slot));
}

template<int Slot> int ReservedWithResult(int)
{
    record("Reserved" + std::to_string(Slot));
    return 1;
}

void FreeBuffer(void* buffer, int kind)
{
    std::string line = "FreeBuffer " + std::to_string(kind);
    auto found = state.kindByBuffer.find(static_cast<std::uint8_t*>(buffer));
    if (buffer && found == state.kindByBuffer.end()) {
        record(line + " unknown");
        return;
    }
    if (found != state.kindByBuffer.end()) {
        if (found->second != kind)
            line += " wrong-kind";
        delete[] found->first;
        state.kindByBuffer.erase(found);
    }
    record(line);
}

void* AllocBuffer(int size, int kind)
{
    record("AllocBuffer " + std::to_string(size) + ' ' + std::to_string(kind));
    if (size < 1 || kind < 0 || kind > 2)
        return nullptr;
    auto* buffer = new std::uint8_t[size]();
    state.kindByBuffer[buffer] = kind;
    return buffer;
}

// A fresh copy of the block to play, with the screen it plays on, as a real item builds it.
void putFrameBlock(FrameDataResult* out, const RegionDisplayInfo* display)
{
    const std::vector<std::uint8_t>& block = *state.frameBlock;
    out->data = static_cast<std::uint8_t*>(AllocBuffer(int(block.size()), 0));
    if (!out->data)
        return;
    std::memcpy(out->data, block.data(), block.size());
    out->length = std::int32_t(block.size());
    if (display) {
        out->colorType = std::uint8_t(display->nColorType);
        out->zoom = display->nZoom;
        out->screenWidth = display->nScreenWidth;
        out->screenHeight = display->nScreenHeight;
    }
}

FrameDataResult* BuildFrameData(FrameDataResult* out, void*, RegionDisplayInfo* display,
                                RegionContext*)
{
    record("BuildFrameData");
    if (state.frameBlock) {
        putFrameBlock(out, display);
    } else if (state.frameDataLength > 0) {
        out->data = static_cast<std::uint8_t*>(AllocBuffer(state.frameDataLength, 0));
        out->length = state.frameDataLength;
    }
    return out;
}

int StartFrameThread(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    record("StartFrameThread");
    if (!state.frameBlock)
        return 1;
    return startAreaEffectPlayer(target, frames, {}, outThread);
}

const std::uint8_t* RenderPreview(int page, int* outLength, void*, RegionDisplayInfo*,
                                  RegionContext*)
{
    record("RenderPreview " + std::to_string(page));
    std::uint8_t* pixels = state.previewBytes.renew();
    if (outLength)
        *outLength = pixels ? int(state.previewBytes.source->size()) : 0;
    return pixels;
}

int PreTranslateMessage(PluginMessage*)
{
    record("PreTranslateMessage");
    return 0;
}

void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    record(std::string("SetBorderPlugin ") + (border ? "table" : "null") + ' ' +
           (borderEditor ? "editor" : "null"));
}

ItemPluginFunctions table = {
    &CreateEditor,
    &LoadItem,
    &DestroyEditor,
    &StoreItem,
    &BuildSendData,
    &Reserved5,
    &ReservedWithArgument<6>,
    &ReservedWithArgument<7>,
    &FreeBuffer,
    &AllocBuffer,
    &BuildFrameData,
    &StartFrameThread,
    &RenderPreview,
    &ReservedWithResult<13>,
    &ReservedWithResult<14>,
    &ReservedWithResult<15>,
    &ReservedWithResult<16>,
    &PreTranslateMessage,
    &SetBorderPlugin,
};

} // namespace

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    record("GetFunctions");
    return &table;
}

LUMEXA_PLUGIN_EXPORT void FakeItemSetSendData(const unsigned char* data, int length)
{
    state.sendBytes.set(data, length);
}

LUMEXA_PLUGIN_EXPORT void FakeItemSetPreview(const unsigned char* pixels, int length)
{
    state.previewBytes.set(pixels, length);
}

LUMEXA_PLUGIN_EXPORT void FakeItemSetFrameData(int length)
{
    state.frameDataLength = length;
}

LUMEXA_PLUGIN_EXPORT void FakeItemSetFrameBlock(const unsigned char* block, int length)
{
    if (block)
        state.frameBlock.emplace(block, block + std::max(length, 0));
    else
        state.frameBlock.reset();
}

LUMEXA_PLUGIN_EXPORT int FakeItemOutstandingBuffers()
{
    return int(state.kindByBuffer.size());
}

// --- Answers queued per BuildSendData call ---

LUMEXA_PLUGIN_EXPORT void FakeItemQueueSendData(const unsigned char* data, int length)
{
    state.queuedSendBytes.emplace_back().set(data, length);
}

LUMEXA_PLUGIN_EXPORT void FakeItemBoundText(const QString* key, QString* text)
{
    const RegionDisplayInfo* display = state.boundDisplay;
    if (display && display->pLanguageTable)
        *text = display->pLanguageTable->GetText(*key);
    else
        *text = QStringLiteral("<unbound>");
}
