// The count plug-in's export: its table, built on the clock-type frame, and the fingerprint of the
// records it was built against. The editor is the library's one CTimingDlg; it shares the frame's
// binding of the editor library, so that the background texts it stores are the buffers entries 8
// and 9 free and allocate, and the send data and the preview render them through the same
// library. Both are built from the records each call passes, the preview at the current time. No
// exception leaves an entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_time.h"
#include "plugins/timing/timing_count.h"
#include "plugins/timing/timing_editor.h"
#include "plugins/timing/timing_render.h"

#include <QFontDatabase>

namespace {

using Frame = clockframe::ClockFrame<clockframe::kTimingTraits>;

CTimingDlg* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CTimingDlg(parent, notify, QFontDatabase::families(), Frame::state().editorLibrary);
}

using Entries = clockframe::ClockEditorEntries<CTimingDlg, TimingItemParams, Frame, &makeDialog>;

QByteArray sendBytes(const TimingItemParams& item, const RegionDisplayInfo& display)
{
    return timing::BuildCountSendData(item, display, &Frame::state().editorLibrary);
}

std::optional<clockframe::PreviewPlanes> preview(const TimingItemParams& item,
                                                 const RegionDisplayInfo& display)
{
    std::optional<timing::CountPreview> shown = timing::RenderCountPreview(
        item, display, timing::CountNowSeconds(clockframe::CurrentWallClock()),
        &Frame::state().editorLibrary);
    if (!shown)
        return std::nullopt;
    return clockframe::PreviewPlanes{std::move(shown->planes.planes), shown->area};
}

using Render = clockframe::ClockRenderEntries<Frame, TimingItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clockframe::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
