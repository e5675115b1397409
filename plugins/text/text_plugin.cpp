// The text item plug-in's export: its table and the fingerprint of the records it was built
// against. The editor is the library's current TextPage; the entries that render go through it
// and give what a missing editor gives while there is none. The buffer entries are those of the
// clock-type frame, with buffers of kind 1 from the embedded editor library. No exception leaves
// an entry: a call that fails gives what a call without a record gives.

#include "player/area_player_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/common/item_table_entries.h"
#include "plugins/item_frame/item_frame.h"
#include "plugins/text/text_page.h"

#include <QPointer>

namespace {

constexpr item_frame::ItemPluginTraits kTextTraits{.itemType = 1, .editorLibraryBuffers = true};
using Frame = item_frame::ItemFrame<kTextTraits>;

QPointer<TextPage>& editor()
{
    static QPointer<TextPage> current;
    return current;
}

QWidget* CreateEditor(QWidget* parent, QWidget* notify)
{
    return guardedEntry<QWidget*>(nullptr, [=] {
        item_frame::EditorLibraryBinding& library = Frame::state().editorLibrary;
        library.load();
        // A second call makes a second editor current; the first one stays with its parent.
        auto* dialog = new TextPage(parent, notify, library.functions());
        dialog->SetBorderPlugin(Frame::state().border, Frame::state().borderEditor);
        dialog->hide();
        editor() = dialog;
        return dialog;
    });
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int show)
{
    if (editor() != nullptr)
        guardedEntry(0, [=] {
            editor()->LoadItem(static_cast<TextItemParams*>(params), display, context, show);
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

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext* context, int)
{
    if (editor() == nullptr)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=] {
        return editor()->BuildSendData(static_cast<TextItemParams*>(params), display, context);
    });
}

FrameDataResult* BuildFrameData(FrameDataResult* out, void* params, RegionDisplayInfo* display,
                                RegionContext* context)
{
    if (editor() != nullptr && out != nullptr)
        guardedEntry(0, [=] {
            editor()->BuildFrameData(out, static_cast<TextItemParams*>(params), display, context);
            return 0;
        });
    return out;
}

int StartFrameThread(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    if (editor() == nullptr)
        return 1;
    if (target == nullptr) {
        if (outThread != nullptr)
            *outThread = nullptr;
        return 0;
    }
    // The player plays the block's last frame in the header's text-end number of steps.
    AreaPlayerOptions options;
    options.useTextEnd = true;
    return guardedEntry(0,
                        [&] { return startAreaEffectPlayer(target, frames, options, outThread); });
}

const std::uint8_t* RenderPreview(int page, int* outLength, void* params,
                                  RegionDisplayInfo* display, RegionContext* context)
{
    if (outLength != nullptr)
        *outLength = 0;
    if (editor() == nullptr || params == nullptr)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=] {
        return editor()->RenderPreview(page, outLength, static_cast<TextItemParams*>(params),
                                       display, context);
    });
}

int PreTranslateMessage(PluginMessage*)
{
    return 0;
}

void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    handBorderPlugin(editor().data(), &Frame::SetBorderPlugin, border, borderEditor);
}

ItemPluginFunctions table = withFramePlayer(
    Frame::table({&CreateEditor, &LoadItem, &DestroyEditor, &StoreItem, &BuildSendData,
                  &RenderPreview, &PreTranslateMessage, &SetBorderPlugin}),
    &BuildFrameData, &StartFrameThread);

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
