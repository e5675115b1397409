// The digital clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one
// DigitalClockPage; the send data and the preview are built from the records each call passes, at
// the current time. No exception leaves an entry: a call that fails gives what a call without a
// record gives.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/clock_common/clock_entries.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/digital_clock/digital_clock_page.h"
#include "plugins/digital_clock/digital_clock_render.h"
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
    clock_common::ClockEditorEntries<DigitalClockPage, TimerItemParams, Frame, &makeDialog>;

QByteArray sendBytes(const TimerItemParams& item, const RegionDisplayInfo& display)
{
    return digital_clock::BuildTimerSendData(item, display, clock_common::CurrentWallClock());
}

std::optional<clock_common::PreviewPlanes> preview(const TimerItemParams& item,
                                                   const RegionDisplayInfo& display)
{
    const auto area =
        item_frame::previewArea(kTimerTraits, item.rect, digital_clock::ClockBorderWidth(item));
    if (!area)
        return std::nullopt;
    const clock_common::WallClockReading now = clock_common::CurrentWallClock();
    const QImage picture =
        digital_clock::DrawClockPicture(item, now, digital_clock::ColonHiddenAt(now));
    // The planes of the area lie on whole bytes of the screen's columns.
    return clock_common::PreviewPlanes{
        clock_common::packOnByteGrid(picture, area->left, display.nColorType,
                                     clock_common::planeThreshold(kTimerTraits, display))
            .planes,
        *area};
}

using Render = clock_common::ClockRenderEntries<Frame, TimerItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
