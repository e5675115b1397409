// The texts a calendar area's preview draws for a day: `calendar-texts` opens the project as
// `image` opens it, with the build's plug-ins loaded, and prints the calendar's texts through the
// plug-in's own renderer, one line each in layout order, only those shown.

#include "tools/lxtool/support/clock_area.h"
#include "tools/lxtool/support/command_registry.h"

#include "plugins/calendar/calendar_render.h"

LXTOOL_COMMAND(calendarTexts, "calendar-texts",
               "FILE.lx3 --program P --area A [--screen N] [--now YYYY-MM-DDTHH:MM:SS]", "FILE.lx3",
               "print the texts a calendar area's preview draws for the day of a local time "
               "(default today): fixed, year, lunar, term, festival; program P and area A from 1")
{
    return lxtool::runClockAreaCommand(
        QStringLiteral("calendar-texts"), arguments, kCalendarArea, "a calendar",
        [](const lxtool::ClockAreaRequest& request, const void* params, const RegionDisplayInfo&) {
            const auto& calendar = *static_cast<const CalendarItemParams*>(params);
            const CalendarDate today{request.now.year, request.now.month, request.now.day};
            for (const calendar::CalendarText& text :
                 calendar::CalendarPreviewTexts(calendar, today))
                lxtool::out() << calendar::CalendarTextKindName(text.kind) << ' '
                              << text.characters() << '\n';
            return 0;
        });
}
