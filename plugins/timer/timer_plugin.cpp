// The digital clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one CTimerDlg;
// the send data and the preview are built from the records each call passes, at the current time.
// No exception leaves an entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_planes.h"
#include "plugins/timer/timer_editor.h"
#include "plugins/timer/timer_glyphs.h"
#include "plugins/timer/timer_render.h"

#include <QFontDatabase>

namespace {

using clockframe::kTimerTraits;
using Frame = clockframe::ClockFrame<kTimerTraits>;

CTimerDlg* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CTimerDlg(parent, notify, QFontDatabase::families());
}

using Entries = clockframe::ClockEditorEntries<CTimerDlg, TimerItemParams, Frame, &makeDialog>;

// The hours-and-minutes style blinks its colon: every second preview leaves it out.
bool nextColonHidden()
{
    static bool hidden = true;
    hidden = !hidden;
    return hidden;
}

QByteArray sendBytes(const TimerItemParams& item, const RegionDisplayInfo& display)
{
    return timer::BuildTimerSendData(item, display, clockframe::CurrentWallClock());
}

std::optional<clockframe::PreviewPlanes> preview(const TimerItemParams& item,
                                                 const RegionDisplayInfo& display)
{
    const auto area =
        clockframe::previewArea(kTimerTraits, item.rect, timer::ClockBorderWidth(item));
    if (!area)
        return std::nullopt;
    const QImage picture =
        timer::DrawClockPicture(item, clockframe::CurrentWallClock(), nextColonHidden());
    // The planes of the area lie on whole bytes of the screen's columns.
    return clockframe::PreviewPlanes{
        clockframe::packOnByteGrid(picture, area->left, display.nColorType,
                                   clockframe::planeThreshold(kTimerTraits, display))
            .planes,
        *area};
}

using Render = clockframe::ClockRenderEntries<Frame, TimerItemParams, &sendBytes, &preview>;

ItemPluginFunctions table = clockframe::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
