// The count plug-in's export: its table, built on the clock-type frame, and the fingerprint of the
// records it was built against. The editor is the library's one CountPage; it shares the frame's
// binding of the editor library, so that the background texts it stores are the buffers entries 8
// and 9 free and allocate, and the send data and the preview render them through the same
// library. Both are built from the records each call passes, the preview at the current time. No
// exception leaves an entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/clock_common/clock_entries.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/count/count_page.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/item_frame/item_frame.h"

#include <QFontDatabase>

namespace {

using Frame = item_frame::ItemFrame<item_frame::kTimingTraits>;

CountPage* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CountPage(parent, notify, QFontDatabase::families(), Frame::state().editorLibrary);
}

using Entries = clock_common::ClockEditorEntries<CountPage, TimingItemParams, Frame, &makeDialog>;

QByteArray sendBytes(const TimingItemParams& item, const RegionDisplayInfo& display)
{
    return count::BuildCountSendData(item, display, &Frame::state().editorLibrary);
}

std::optional<clock_common::PreviewPlanes> preview(const TimingItemParams& item,
                                                   const RegionDisplayInfo& display)
{
    std::optional<count::CountPreview> shown = count::RenderCountPreview(
        item, display, count::CountNowSeconds(clock_common::CurrentWallClock()),
        &Frame::state().editorLibrary);
    if (!shown)
        return std::nullopt;
    return clock_common::PreviewPlanes{std::move(shown->planes.planes), shown->area};
}

using Render = clock_common::ClockRenderEntries<Frame, TimingItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
