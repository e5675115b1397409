#include "plugins/item_frame/item_frame.h"

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_common.h"

#include <new>

namespace item_frame {

void freeClockBuffer(const ItemPluginTraits& traits, ItemFrameState& state, void* buffer, int kind)
{
    // The border plug-in hands out its blocks with array new (border_plugin.h), and the program
    // releases an area's custom pattern only through here: kind 2 is released like kind 0.
    if (kind == kBufferPluginHeap || kind == kBufferBorderPlugin)
        delete[] static_cast<std::uint8_t*>(buffer);
    else if (kind == kBufferEditorLibrary && traits.editorLibraryBuffers)
        state.editorLibrary.freeBuffer(buffer);
}

void* allocClockBuffer(const ItemPluginTraits& traits, ItemFrameState& state, int size, int kind)
{
    if (size < 0)
        return nullptr;
    switch (kind) {
    case kBufferPluginHeap:
        return new (std::nothrow) std::uint8_t[std::size_t(size)]();
    case kBufferEditorLibrary:
        return traits.editorLibraryBuffers ? state.editorLibrary.allocBuffer(size) : nullptr;
    case kBufferBorderPlugin:
        return state.border ? state.border->AllocBuffer(size, kBufferBorderPlugin) : nullptr;
    default:
        return nullptr;
    }
}

FrameDataResult* clearFrameData(const ItemPluginTraits& traits, FrameDataResult* out)
{
    if (!out)
        return out;
    out->data = nullptr;
    if (traits.clearsFrameLength)
        out->length = 0;
    return out;
}

} // namespace item_frame
