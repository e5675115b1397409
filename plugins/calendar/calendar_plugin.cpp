// The calendar plug-in's export: its table, built on the clock-type frame, and the fingerprint of
// the records it was built against. The editor is the library's one CalendarPage, made hidden on
// the first entry 0; the program shows it. The send data and the preview are built from the
// records each call passes, the preview for today's local date. No exception leaves an entry: a
// call that fails gives what a call without a record gives.

#include "controls/user_prompts.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/calendar/calendar_page.h"
#include "plugins/calendar/calendar_render.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/clock_common/clock_entries.h"
#include "plugins/item_frame/item_frame.h"

#include <QFontDatabase>

namespace {

using Frame = item_frame::ItemFrame<item_frame::kCalendarTraits>;

CalendarPage* makeWindow(QWidget* parent, QWidget* notify)
{
    return new CalendarPage(parent, notify, QFontDatabase::families());
}

void tellCreationFailed(QWidget* parent)
{
    desktopPrompts().Tell(parent, QStringLiteral("Create a Calendar module fails!"));
}

// The calendar's window stays hidden after entry 0: the program shows it when an area is chosen.
using Entries = clock_common::ClockEditorEntries<CalendarPage, CalendarItemParams, Frame,
                                                 &makeWindow, false, &tellCreationFailed>;

QByteArray sendBytes(const CalendarItemParams& item, const RegionDisplayInfo& display)
{
    return calendar::BuildCalendarSendData(item, display);
}

std::optional<calendar::CalendarPreview> preview(const CalendarItemParams& item,
                                                 const RegionDisplayInfo& display)
{
    return calendar::RenderCalendarPreview(item, display, calendar::LocalToday());
}

using Render = clock_common::ClockRenderEntries<Frame, CalendarItemParams, &sendBytes, &preview,
                                                clock_common::SendRecords::ItemScreenAndContext>;

ItemPluginFunctions table = clock_common::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
