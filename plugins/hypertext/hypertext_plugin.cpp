// The hypertext item plug-in's export: its table and the fingerprint of the records it was built
// against. The editor is the library's current HypertextPage; the entries that bind, store and
// render work only while it exists and give their defaults without it. The buffer entries are
// those of the clock-type frame (kind 0 from the plug-in's heap, kind 2 through the border
// plug-in). No exception leaves an entry: a call that fails gives what a call without a record
// gives.

#include "platform/threads/window_message.h"
#include "player/area_player_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugin-api/region_records.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/common/item_table_entries.h"
#include "plugins/hypertext/hypertext_page.h"
#include "plugins/hypertext/hypertext_render.h"
#include "plugins/item_frame/item_frame.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr item_frame::ItemPluginTraits kHypertextTraits{.itemType = 2};
using Frame = item_frame::ItemFrame<kHypertextTraits>;

// What the module keeps while it is loaded.
struct HypertextModule
{
    QPointer<HypertextPage> editor;
    QPointer<QWidget> notify;
    hypertext::HypertextRenderContext render;
    std::vector<std::uint8_t> preview;
};

HypertextModule& module()
{
    static HypertextModule state;
    return state;
}

bool hasEditor()
{
    return module().editor != nullptr;
}

// The area of one call bound for its duration; the editor's own binding comes back afterwards.
class CallBinding
{
public:
    CallBinding(void* params, const RegionDisplayInfo* display)
        : m_saved(module().render)
    {
        hypertext::HypertextRenderContext& render = module().render;
        render.params = static_cast<HyperTextItemParams*>(params);
        render.display = display;
        render.library = Frame::state().editorLibrary.functions();
        if (render.params && display)
            hypertext::UpdatePageLayout(render.layout, *render.params, *display);
    }
    ~CallBinding()
    {
        hypertext::HypertextRenderContext& render = module().render;
        render.params = m_saved.params;
        render.display = m_saved.display;
        render.layout = m_saved.layout;
    }
    CallBinding(const CallBinding&) = delete;
    CallBinding& operator=(const CallBinding&) = delete;

private:
    hypertext::HypertextRenderContext m_saved;
};

QWidget* CreateEditor(QWidget* parent, QWidget* notify)
{
    return guardedEntry<QWidget*>(nullptr, [=] {
        item_frame::EditorLibraryBinding& library = Frame::state().editorLibrary;
        library.load();
        // A second call makes a second editor current; the first one stays with its parent.
        auto* dialog = new HypertextPage(parent, notify, library.functions());
        dialog->SetBorderPlugin(Frame::state().border, Frame::state().borderEditor);
        dialog->hide();
        module().editor = dialog;
        module().notify = notify;
        return dialog;
    });
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int show)
{
    if (hasEditor())
        guardedEntry(0, [=] {
            module().editor->LoadItem(static_cast<HyperTextItemParams*>(params), display, context,
                                      show);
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

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext*, int tag)
{
    if (!hasEditor() || !params || !display)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=] {
        const CallBinding binding(params, display);
        return Frame::storeSendData(hypertext::BuildSendBytes(module().render), tag);
    });
}

FrameDataResult* BuildFrameData(FrameDataResult* out, void* params, RegionDisplayInfo* display,
                                RegionContext*)
{
    if (hasEditor() && out && params && display)
        guardedEntry(0, [=] {
            const CallBinding binding(params, display);
            hypertext::BuildFrameBlock(*out, module().render);
            return 0;
        });
    return out;
}

int StartFrameThread(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread)
{
    if (!hasEditor())
        return 1;
    // No block, or one under its header, gives 0 and no thread.
    return guardedEntry(
        0, [&] { return startAreaEffectPlayer(target, frames, AreaPlayerOptions{}, outThread); });
}

bool selectedPageHasFrames(const HyperTextItemParams& params)
{
    const int page = params.SelectItem;
    return params.pages && page >= 0 && page < std::min(params.ItemCount, kHyperTextPageCount) &&
           params.pages[page].pageBuffer != nullptr;
}

const std::uint8_t* RenderPreview(int, int* outLength, void* params, RegionDisplayInfo* display,
                                  RegionContext*)
{
    if (outLength)
        *outLength = 0;
    if (!hasEditor() || !params || !display)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=]() -> const std::uint8_t* {
        const CallBinding binding(params, display);
        module().preview = hypertext::RenderPreviewPicture(module().render);
        // The canvas reads the shown page's frame count before the picture comes back.
        if (module().notify && selectedPageHasFrames(*static_cast<HyperTextItemParams*>(params)))
            sendMessage(module().notify.data(), WM_ITEM_PAGECHANGED);
        if (outLength)
            *outLength = int(module().preview.size());
        return module().preview.empty() ? nullptr : module().preview.data();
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
