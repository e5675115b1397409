// The analog clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one AnalogClockPage;
// it shares the frame's binding of the editor library, so that the background pixels it stores are
// the buffers entries 8 and 9 free and allocate. The send data and the preview are built from the
// records each call passes, the preview at the current time. No exception leaves an entry: a call
// that fails gives what a call without a record gives.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/analog_clock/analog_clock_page.h"
#include "plugins/analog_clock/analog_clock_render.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/clock_common/clock_entries.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/item_frame/item_frame.h"

#include <QFontDatabase>

namespace {

using Frame = item_frame::ItemFrame<item_frame::kDialTraits>;

AnalogClockPage* makeDialog(QWidget* parent, QWidget* notify)
{
    return new AnalogClockPage(parent, notify, QFontDatabase::families(),
                               Frame::state().editorLibrary);
}

using Entries =
    clock_common::ClockEditorEntries<AnalogClockPage, DialItemParams, Frame, &makeDialog>;

QByteArray sendBytes(const DialItemParams& item, const RegionDisplayInfo& display)
{
    return analog_clock::BuildDialSendData(item, display);
}

std::optional<analog_clock::DialPreview> preview(const DialItemParams& item,
                                                 const RegionDisplayInfo& display)
{
    std::optional<analog_clock::DialPreview> shown =
        analog_clock::RenderDialPreview(item, display, clock_common::CurrentWallClock());
    // The editor's text steppers stop where this preview's texts would leave the face.
    if (shown && Entries::editor() != nullptr)
        Entries::editor()->SetTextLimits(&item, {shown->smallestWeekX, shown->smallestDateX});
    return shown;
}

using Render = clock_common::ClockRenderEntries<Frame, DialItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
