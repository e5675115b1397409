// The calendar plug-in's export: its table, built on the clock-type frame, and the fingerprint of
// the records it was built against. The editor is the library's one CAlmanacWnd, made hidden on
// the first entry 0; the program shows it. The send data and the preview are built from the
// records each call passes, the preview for today's local date. No exception leaves an entry: a
// call that fails gives what a call without a record gives.

#include "controls/user_prompts.h"
#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/almanac/almanac_editor.h"
#include "plugins/almanac/almanac_render.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_entries.h"
#include "plugins/clockframe/clock_frame.h"

#include <QFontDatabase>

namespace {

using Frame = clockframe::ClockFrame<clockframe::kAlmanacTraits>;

CAlmanacWnd* makeWindow(QWidget* parent, QWidget* notify)
{
    return new CAlmanacWnd(parent, notify, QFontDatabase::families());
}

void tellCreationFailed(QWidget* parent)
{
    desktopPrompts().Tell(parent, QStringLiteral("Create a Calendar module fails!"));
}

// The calendar's window stays hidden after entry 0: the program shows it when an area is chosen.
using Entries = clockframe::ClockEditorEntries<CAlmanacWnd, CalendarItemParams, Frame, &makeWindow,
                                               false, &tellCreationFailed>;

QByteArray sendBytes(const CalendarItemParams& item, const RegionDisplayInfo& display)
{
    return almanac::BuildCalendarSendData(item, display);
}

std::optional<almanac::CalendarPreview> preview(const CalendarItemParams& item,
                                                const RegionDisplayInfo& display)
{
    return almanac::RenderCalendarPreview(item, display, almanac::LocalToday());
}

using Render = clockframe::ClockRenderEntries<Frame, CalendarItemParams, &sendBytes, &preview,
                                              clockframe::SendRecords::ItemScreenAndContext>;

ItemPluginFunctions table = clockframe::clockTable<Frame, Entries, Render>();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
