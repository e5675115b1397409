// A calendar area the user has just added shows all of its default content: nothing of it is cut
// at an edge of any area the program places a new calendar in on the default screen, down to the
// smallest it gives one, on any day of a year.

#include "calendar/gregorian.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/calendar/calendar_render.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using clocktest::litDots;

TEST(CalendarNewArea, ANewCalendarShowsAllItsTextsInEveryAreaItIsGiven)
{
    const testsupport::ScopedTimeZone zone("UTC");
    CProjectDocument doc;
    const std::vector<CRegion*> areas = clocktest::addAreasUntilTheScreenIsFull(doc, kCalendarArea);
    ASSERT_GE(areas.size(), 3u);
    CalendarItemParams roomy = *static_cast<CalendarItemParams*>(areas[0]->GetParamBlock());
    roomy.rect = {0, 0, 512, 128};
    // The day of a year with a leap month whose lunar date is the widest.
    CalendarDate widestDay;
    int widest = 0;
    for (QDate day(2025, 1, 1); day < QDate(2026, 1, 1); day = day.addDays(1)) {
        const CalendarDate today{day.year(), day.month(), day.day()};
        const int width = clocktest::litBounds(calendar::DrawCalendarPicture(roomy, today)).width();
        if (width > widest) {
            widest = width;
            widestDay = today;
        }
    }
    for (CRegion* area : areas) {
        const CalendarItemParams calendar =
            *static_cast<CalendarItemParams*>(area->GetParamBlock());
        for (const CalendarDate& today : {widestDay, CalendarDate{2025, 12, 26}}) {
            CalendarItemParams whole = calendar;
            whole.rect = roomy.rect;
            ASSERT_GT(litDots(calendar::DrawCalendarPicture(whole, today)), 0);
            EXPECT_EQ(litDots(calendar::DrawCalendarPicture(calendar, today)),
                      litDots(calendar::DrawCalendarPicture(whole, today)))
                << "a " << calendar.rect.AreaW << " x " << calendar.rect.AreaH
                << " calendar is cut on " << today.year << "-" << today.month << "-" << today.day;
        }
    }
}

} // namespace
