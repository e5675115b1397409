// The temperature plug-in's export: its table, built on the clock-type frame, and the fingerprint
// of the records it was built against. The editor is the library's one TemperaturePage; it shares
// the frame's binding of the editor library, which renders the item's fixed text for the send data
// and the preview. Both are built from the records each call passes. No exception leaves an
// entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/clock_common/clock_entries.h"
#include "plugins/item_frame/item_frame.h"
#include "plugins/temperature/temperature_page.h"
#include "plugins/temperature/temperature_render.h"

#include <QFontDatabase>

namespace {

using Frame = item_frame::ItemFrame<item_frame::kTempTraits>;

TemperaturePage* makeDialog(QWidget* parent, QWidget* notify)
{
    return new TemperaturePage(parent, notify, QFontDatabase::families(),
                               Frame::state().editorLibrary);
}

using Entries =
    clock_common::ClockEditorEntries<TemperaturePage, TempItemParams, Frame, &makeDialog>;

// The editor library renders the item's fixed text from the item's own record, whether or not
// the page was ever opened.
QByteArray sendBytes(const TempItemParams& item, const RegionDisplayInfo& display)
{
    return temperature::BuildTempSendData(item, display, &Frame::state().editorLibrary);
}

std::optional<temperature::TempPreview> preview(const TempItemParams& item,
                                                const RegionDisplayInfo& display)
{
    return temperature::RenderTempPreview(item, display, &Frame::state().editorLibrary);
}

using Render = clock_common::ClockRenderEntries<Frame, TempItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
