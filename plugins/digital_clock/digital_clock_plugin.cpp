// The digital clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one
// DigitalClockPage; the send data and the preview are built from the records each call passes, at
// the current time. No exception leaves an entry: a call that fails gives what a call without a
// record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/digital_clock/digital_clock_page.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "plugins/item_frame/clock_editor_entries.h"
#include "plugins/item_frame/clock_entries.h"
#include "plugins/item_frame/clock_planes.h"
#include "plugins/item_frame/item_frame.h"

#include <QFontDatabase>

namespace {

using item_frame::kTimerTraits;
using Frame = item_frame::ItemFrame<kTimerTraits>;

DigitalClockPage* makeDialog(QWidget* parent, QWidget* notify)
{
    return new DigitalClockPage(parent, notify, QFontDatabase::families());
}

using Entries =
    item_frame::ClockEditorEntries<DigitalClockPage, TimerItemParams, Frame, &makeDialog>;

// The hours-and-minutes style blinks its colon: every second preview leaves it out.
bool nextColonHidden()
{
    static bool hidden = true;
    hidden = !hidden;
    return hidden;
}

QByteArray sendBytes(const TimerItemParams& item, const RegionDisplayInfo& display)
{
    return digital_clock::BuildTimerSendData(item, display, item_frame::CurrentWallClock());
}

std::optional<item_frame::PreviewPlanes> preview(const TimerItemParams& item,
                                                 const RegionDisplayInfo& display)
{
    const auto area =
        item_frame::previewArea(kTimerTraits, item.rect, digital_clock::ClockBorderWidth(item));
    if (!area)
        return std::nullopt;
    const QImage picture =
        digital_clock::DrawClockPicture(item, item_frame::CurrentWallClock(), nextColonHidden());
    // The planes of the area lie on whole bytes of the screen's columns.
    return item_frame::PreviewPlanes{
        item_frame::packOnByteGrid(picture, area->left, display.nColorType,
                                   item_frame::planeThreshold(kTimerTraits, display))
            .planes,
        *area};
}

using Render = item_frame::ClockRenderEntries<Frame, TimerItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = item_frame::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
