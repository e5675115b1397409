#pragma once

// The module state and the shared entries of one clock-type plug-in library. A plug-in declares
// its differences once and builds its table from its own entries and these:
//
//   constexpr item_frame::ItemPluginTraits kTimerTraits{.itemType = 3, ...};
//   using Frame = item_frame::ItemFrame<kTimerTraits>;
//   ItemPluginFunctions table = Frame::table({&CreateEditor, &LoadItem, ...});
//
// Every plug-in library holds its own state: the frame is linked into each one with hidden
// symbols.

#include "plugin-api/item/item_plugin.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/drawing/clock_send_buffer.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <cstdint>
#include <vector>

struct BorderPluginFunctions;
struct FrameDataResult;

namespace item_frame {

// What one plug-in library keeps while it is loaded.
struct ItemFrameState
{
    // The border plug-in's table and editor, handed over right after the editor is created.
    BorderPluginFunctions* border = nullptr;
    QWidget* borderEditor = nullptr;
    EditorLibraryBinding editorLibrary;
    ClockSendBuffer sendBuffer;
    ClockPreviewBuffer preview;
};

// The entries the clock-type plug-ins answer alike, on a plug-in's traits and state.
void freeClockBuffer(const ItemPluginTraits& traits, ItemFrameState& state, void* buffer, int kind);
void* allocClockBuffer(const ItemPluginTraits& traits, ItemFrameState& state, int size, int kind);
FrameDataResult* clearFrameData(const ItemPluginTraits& traits, FrameDataResult* out);

// The plug-in's own entries; the frame fills the rest of the table.
struct ClockOwnEntries
{
    QWidget* (*CreateEditor)(QWidget* parent, QWidget* notify) = nullptr;
    void (*LoadItem)(void* params, RegionDisplayInfo* display, RegionContext* context,
                     int show) = nullptr;
    int (*DestroyEditor)() = nullptr;
    int (*StoreItem)() = nullptr;
    ItemSendData* (*BuildSendData)(void* params, RegionDisplayInfo* display, RegionContext* context,
                                   int reserved) = nullptr;
    const std::uint8_t* (*RenderPreview)(int page, int* outLength, void* params,
                                         RegionDisplayInfo* display,
                                         RegionContext* context) = nullptr;
    int (*PreTranslateMessage)(PluginMessage* message) = nullptr;
    // Null: the frame keeps the border table and editor in its state.
    void (*SetBorderPlugin)(BorderPluginFunctions* border, QWidget* borderEditor) = nullptr;
};

template<const ItemPluginTraits& Traits> struct ItemFrame
{
    static ItemFrameState& state()
    {
        static ItemFrameState moduleState;
        return moduleState;
    }

    static void Reserved5() {}
    static void Reserved6(int) {}
    static void FreeBuffer(void* buffer, int kind)
    {
        freeClockBuffer(Traits, state(), buffer, kind);
    }
    static void* AllocBuffer(int size, int kind)
    {
        return allocClockBuffer(Traits, state(), size, kind);
    }
    static FrameDataResult* BuildFrameData(FrameDataResult* out, void*, RegionDisplayInfo*,
                                           RegionContext*)
    {
        return clearFrameData(Traits, out);
    }
    static int StartFrameThread(FrameTarget*, FrameDataResult*, WorkerThread**)
    {
        return Traits.frameThreadResult;
    }
    static int Reserved13(int) { return 1; }
    static void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
    {
        state().border = border;
        state().borderEditor = borderEditor;
    }

    // BuildSendData's result: `bytes` in the send record, with the tag where the plug-in keeps it.
    static ItemSendData* storeSendData(const std::vector<std::uint8_t>& bytes, int tag)
    {
        return state().sendBuffer.replace(bytes, tag, Traits.keepsSendTag);
    }
    // RenderPreview's result: `planes` expanded into the plug-in's preview buffer.
    static const std::uint8_t* expandPreview(const std::vector<std::uint8_t>& planes,
                                             const PreviewArea& area, int colorType, int dotSize,
                                             int* outLength)
    {
        return state().preview.expand(Traits, planes, area, colorType, dotSize, outLength);
    }

    static ItemPluginFunctions table(const ClockOwnEntries& own)
    {
        return {own.CreateEditor,
                own.LoadItem,
                own.DestroyEditor,
                own.StoreItem,
                own.BuildSendData,
                &Reserved5,
                &Reserved6,
                &Reserved6,
                &FreeBuffer,
                &AllocBuffer,
                &BuildFrameData,
                &StartFrameThread,
                own.RenderPreview,
                &Reserved13,
                &Reserved13,
                &Reserved13,
                &Reserved13,
                own.PreTranslateMessage,
                own.SetBorderPlugin ? own.SetBorderPlugin : &SetBorderPlugin};
    }
};

} // namespace item_frame
