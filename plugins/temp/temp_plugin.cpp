// The temperature plug-in's export: its table, built on the clock-type frame, and the fingerprint
// of the records it was built against. The editor is the library's one CTempDlg; it shares the
// frame's binding of the editor library, which renders the item's fixed text for the send data
// and the preview. Both are built from the records each call passes. No exception leaves an
// entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/temp/temp_editor.h"
#include "plugins/temp/temp_render.h"

#include <QFontDatabase>

namespace {

using Frame = clockframe::ClockFrame<clockframe::kTempTraits>;

CTempDlg* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CTempDlg(parent, notify, QFontDatabase::families(), Frame::state().editorLibrary);
}

using Entries = clockframe::ClockEditorEntries<CTempDlg, TempItemParams, Frame, &makeDialog>;

// The editor library renders the item's fixed text from the item's own record, whether or not
// the page was ever opened.
QByteArray sendBytes(const TempItemParams& item, const RegionDisplayInfo& display)
{
    return temp::BuildTempSendData(item, display, &Frame::state().editorLibrary);
}

std::optional<temp::TempPreview> preview(const TempItemParams& item,
                                         const RegionDisplayInfo& display)
{
    return temp::RenderTempPreview(item, display, &Frame::state().editorLibrary);
}

using Render = clockframe::ClockRenderEntries<Frame, TempItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clockframe::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
