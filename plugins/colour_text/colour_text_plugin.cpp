// The multi-colour text item plug-in's export: its table and the fingerprint of the records it
// was built against. The editor is the library's current ColourTextPage; while there is none,
// every entry gives its default (no send data, no frames, no preview, 1 for the player). The
// three content paths render through the frame engine (colour_text_render.h), every frame before
// the entry returns. The previews (entries 10 and 12) play the editor's effect combinations, read
// when it loaded its area; the send data reads the user's combinations file once a build. The
// buffer entries are those of the clock-type frame: kind 0 from the plug-in's heap (none for 0
// bytes), kind 2 through the border plug-in, never kind 1. No exception leaves an entry: a call
// that fails gives what a call without a record gives.

#include "player/colour_text_player.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/plugin_abi.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/editor/colour_text_form.h"
#include "plugins/colour_text/editor/colour_text_page.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/common/item_table_entries.h"
#include "plugins/item_frame/item_frame.h"

#include <QPointer>

namespace {

constexpr item_frame::ItemPluginTraits kColourTextTraits{.itemType = 7, .keepsSendTag = false};
using Frame = item_frame::ItemFrame<kColourTextTraits>;

// StartFrameThread without a frame block to play.
constexpr int kNoFrameData = -1;

// What the module keeps while it is loaded.
struct ColourTextModule
{
    QPointer<ColourTextPage> editor;
    colour_text::PreviewDots preview;
};

ColourTextModule& module()
{
    static ColourTextModule state;
    return state;
}

bool hasEditor()
{
    return module().editor != nullptr;
}

ColorTextItemParams* item(void* params)
{
    return static_cast<ColorTextItemParams*>(params);
}

QWidget* CreateEditor(QWidget* parent, QWidget* notify)
{
    return guardedEntry<QWidget*>(nullptr, [=] {
        // A second call makes a second editor current; the first one stays with its parent.
        auto* dialog = new ColourTextPage(parent, notify);
        dialog->SetBorderPlugin(Frame::state().border, Frame::state().borderEditor);
        dialog->hide();
        module().editor = dialog;
        return dialog;
    });
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int show)
{
    if (hasEditor())
        guardedEntry(0, [=] {
            module().preview.forgetBackgrounds();
            module().editor->LoadItem(item(params), display, context, show);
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
    return hasEditor() ? guardedEntry(0, [] { return module().editor->StoreItem(); }) : 0;
}

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext* context,
                            int tag)
{
    if (!hasEditor() || !params || !display || !context)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=]() -> ItemSendData* {
        const colour_text::TextBlock block =
            colour_text::BuildSendBlock(*item(params), *display, *context);
        return block.ok() ? Frame::storeSendData(block.bytes, tag) : nullptr;
    });
}

FrameDataResult* BuildFrameData(FrameDataResult* out, void* params, RegionDisplayInfo* display,
                                RegionContext* context)
{
    if (hasEditor() && out && params && display && context)
        guardedEntry(0, [=] {
            colour_text::FillFrameData(*out, *item(params), *display, *context,
                                       &module().editor->effectCombinations());
            return 0;
        });
    return out;
}

int StartFrameThread(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    if (outThread)
        *outThread = nullptr;
    if (!hasEditor())
        return 1;
    if (!frames || !frames->data)
        return kNoFrameData;
    // A block that cannot play gives 0 and no thread.
    return guardedEntry(0, [=] { return startColourTextPlayer(target, frames, outThread); });
}

const std::uint8_t* RenderPreview(int page, int* outLength, void* params,
                                  RegionDisplayInfo* display, RegionContext* context)
{
    if (outLength)
        *outLength = 0;
    if (!hasEditor() || !params || !display || !context)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=] {
        // A stroke colour the screen's list no longer offers is set back in the area itself, so
        // that what the canvas shows is what the editor and the controller get.
        colour_text::HoldStrokeColour(
            *item(params), int(colour_text::ColourListsFor(display->nColorType).stroke.size()));
        int length = 0;
        const std::uint8_t* dots =
            module().preview.draw(page, *item(params), *display, *context, &length,
                                  &module().editor->effectCombinations());
        if (outLength)
            *outLength = length;
        return dots;
    });
}

int PreTranslateMessage(PluginMessage* message)
{
    return preTranslateBy(module().editor.data(), message);
}

void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    handBorderPlugin(module().editor.data(), &Frame::SetBorderPlugin, border, borderEditor);
}

void* AllocBuffer(int size, int kind)
{
    if (size == 0 && kind == kBufferPluginHeap)
        return nullptr;
    return Frame::AllocBuffer(size, kind);
}

ItemPluginFunctions makeTable()
{
    ItemPluginFunctions table = withFramePlayer(
        Frame::table({&CreateEditor, &LoadItem, &DestroyEditor, &StoreItem, &BuildSendData,
                      &RenderPreview, &PreTranslateMessage, &SetBorderPlugin}),
        &BuildFrameData, &StartFrameThread);
    table.AllocBuffer = &AllocBuffer;
    return table;
}

ItemPluginFunctions table = makeTable();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
