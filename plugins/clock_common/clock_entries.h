#pragma once

// Entries 4 and 12 of a clock-type plug-in around its own renderer, and the plug-in's whole table.
// A plug-in writes what makes its send bytes and its preview planes from the records, and the
// entries add what all five do alike: no record, no result; no exception leaves the entry; the
// bytes go into the frame's send buffer and the planes into its preview dots.
//
//   using Render = clock_common::ClockRenderEntries<Frame, TimerItemParams, &sendBytes, &preview>;
//   ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/item_frame/drawing/clock_preview.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace clock_common {

// The preview a plug-in renders: its planes and the LEDs they cover.
struct PreviewPlanes
{
    std::vector<std::uint8_t> planes; // empty: nothing to show
    item_frame::PreviewArea area;
};

// The records entry 4 needs before it builds anything (the calendar needs the context too).
enum class SendRecords : std::uint8_t { ItemAndScreen, ItemScreenAndContext };

// `SendBytes(item, screen)` gives the send data; `Preview(item, screen)` an optional record with
// `planes` and `area` (PreviewPlanes or the plug-in's own), none when nothing is left inside the
// border.
template<class Frame, class Params,
         QByteArray (*SendBytes)(const Params&, const RegionDisplayInfo&), auto Preview,
         SendRecords Needs = SendRecords::ItemAndScreen>
struct ClockRenderEntries
{
    static ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display,
                                       RegionContext* context, int tag)
    {
        if (params == nullptr || display == nullptr ||
            (Needs == SendRecords::ItemScreenAndContext && context == nullptr))
            return nullptr;
        return guardedEntry<ItemSendData*>(nullptr, [=] {
            const QByteArray bytes = SendBytes(*static_cast<Params*>(params), *display);
            return Frame::storeSendData(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()),
                                        tag);
        });
    }

    static const std::uint8_t* RenderPreview(int, int* outLength, void* params,
                                             RegionDisplayInfo* display, RegionContext* context)
    {
        if (outLength != nullptr)
            *outLength = 0;
        if (params == nullptr || display == nullptr || context == nullptr || outLength == nullptr)
            return nullptr;
        return guardedEntry<const std::uint8_t*>(nullptr, [=]() -> const std::uint8_t* {
            const auto preview = Preview(*static_cast<Params*>(params), *display);
            if (!preview)
                return nullptr;
            return Frame::expandPreview(preview->planes, preview->area, display->nColorType,
                                        display->nZoom, outLength);
        });
    }
};

// The table of a plug-in whose editor entries are `Editor` (ClockEditorEntries) and whose send
// and preview entries are `Render` (ClockRenderEntries).
template<class Frame, class Editor, class Render> ItemPluginFunctions clockTable()
{
    return Frame::table({&Editor::CreateEditor, &Editor::LoadItem, &Editor::DestroyEditor,
                         &Editor::StoreItem, &Render::BuildSendData, &Render::RenderPreview,
                         &Editor::PreTranslateMessage, &Editor::SetBorderPlugin});
}

} // namespace clock_common
