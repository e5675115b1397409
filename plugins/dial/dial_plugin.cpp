// The analog clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one CDialDlg; it
// shares the frame's binding of the editor library, so that the background pixels it stores are
// the buffers entries 8 and 9 free and allocate. The send data and the preview are built from the
// records each call passes, the preview at the current time. No exception leaves an entry: a call
// that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_time.h"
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

QByteArray sendBytes(const DialItemParams& item, const RegionDisplayInfo& display)
{
    return dial::BuildDialSendData(item, display);
}

std::optional<dial::DialPreview> preview(const DialItemParams& item,
                                         const RegionDisplayInfo& display)
{
    std::optional<dial::DialPreview> shown =
        dial::RenderDialPreview(item, display, clockframe::CurrentWallClock());
    // The editor's text steppers stop where this preview's texts would leave the face.
    if (shown && Entries::editor() != nullptr)
        Entries::editor()->SetTextLimits(&item, {shown->smallestWeekX, shown->smallestDateX});
    return shown;
}

using Render = clockframe::ClockRenderEntries<Frame, DialItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clockframe::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
