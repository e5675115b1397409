// The analog clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one CDialDlg; it
// shares the frame's binding of the editor library, so that the background pixels it stores are
// the buffers entries 8 and 9 free and allocate. The send data and the preview are built from the
// records each call passes, the preview at the current time. No exception leaves an entry: a call
// that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_time.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/dial/dial_editor.h"
#include "plugins/dial/dial_render.h"

#include <QFontDatabase>

namespace {

using Frame = clockframe::ClockFrame<clockframe::kDialTraits>;

CDialDlg* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CDialDlg(parent, notify, QFontDatabase::families(), Frame::state().editorLibrary);
}

using Entries = clockframe::ClockEditorEntries<CDialDlg, DialItemParams, Frame, &makeDialog>;

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext*, int tag)
{
    if (params == nullptr || display == nullptr)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=] {
        const QByteArray bytes =
            dial::BuildDialSendData(*static_cast<DialItemParams*>(params), *display);
        return Frame::storeSendData(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()), tag);
    });
}

const std::uint8_t* RenderPreview(int, int* outLength, void* params, RegionDisplayInfo* display,
                                  RegionContext* context)
{
    if (outLength != nullptr)
        *outLength = 0;
    if (params == nullptr || display == nullptr || context == nullptr || outLength == nullptr)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=]() -> const std::uint8_t* {
        const auto& item = *static_cast<DialItemParams*>(params);
        const std::optional<dial::DialPreview> preview =
            dial::RenderDialPreview(item, *display, clockframe::CurrentWallClock());
        if (!preview)
            return nullptr;
        // The editor's text steppers stop where this preview's texts would leave the face.
        if (Entries::editor() != nullptr)
            Entries::editor()->SetTextLimits(&item,
                                             {preview->smallestWeekX, preview->smallestDateX});
        return Frame::expandPreview(preview->planes, preview->area, display->nColorType,
                                    display->nZoom, outLength);
    });
}

ItemPluginFunctions table = Frame::table(
    {&Entries::CreateEditor, &Entries::LoadItem, &Entries::DestroyEditor, &Entries::StoreItem,
     &BuildSendData, &RenderPreview, &Entries::PreTranslateMessage, &Entries::SetBorderPlugin});

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
