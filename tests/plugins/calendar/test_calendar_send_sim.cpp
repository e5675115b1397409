// Calendars in a whole screen: a screen of calendars reaches a simulated controller on loopback
// exactly as lxtool compiles it, each calendar's area carrying the renderer's send data.

#include "plugins/calendar/calendar_send.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/calendar/calendar_item_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using calendartest::festival;

void festivalsCalendar(CalendarItemParams& c)
{
    c.useText = c.useStemsAndBranches = c.useSolarTerm = c.useFestivals = 1;
    c.text = u"欢迎光临"_s;
    c.nTextColor = 1;
    c.nStemsAndBranchesColor = 3;
    c.nShowType = 1;
    const std::vector<FestivalRecord> festivals = {
        festival(u"春节"_s, FestivalDayType::Lunar, 1, 1, 2),
        festival(u"店庆"_s, FestivalDayType::Gregorian, 6, 18, 4)};
    for (std::size_t i = 0; i < festivals.size(); ++i) {
        const QByteArray bytes = EncodeFestivalRecord(festivals[i]);
        std::copy(bytes.cbegin(), bytes.cend(), c.holidays[i].bytes);
    }
    c.holidayCount = int(festivals.size());
}

void traditionalCalendar(CalendarItemParams& c)
{
    c.border.BorderType = 1;
    c.border.WidthMagic = 2;
    c.nLanguage = 1;
    c.nFontSize = 16;
    c.bBold = 1;
    c.bUnderline = 1;
    c.useStemsAndBranches = 1;
}

// What the renderer sends for a calendar as saved, its festivals restored.
QByteArray expectedSendData(const clockproject::SavedArea& area, const RegionDisplayInfo& display)
{
    CalendarItemParams calendar = area.calendar;
    std::vector<CalendarHoliday> holidays = area.holidays;
    holidays.resize(kCalendarHolidayCount);
    calendar.holidays = holidays.data();
    return calendar::BuildCalendarSendData(calendar, display);
}

TEST(CalendarSendSim, TheControllerReceivesTheCalendarsAsLxtoolCompilesThem)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"calendars.lx3"_s);
    std::vector<clockproject::AreaPlan> plans(2);
    plans[0] = {kCalendarArea, 3, 2, 120, 60, {}, {}, festivalsCalendar};
    plans[1] = {kCalendarArea, 130, 5, 100, 40, {}, {}, traditionalCalendar};
    const clockproject::SavedProject saved = clockproject::saveProject(project, plans);
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.areas.size(), 2u);
    ASSERT_EQ(saved.areas[0].holidays.size(), 2u);

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4660));

    const auto areas = clockproject::imageAreas(delivery.received);
    ASSERT_TRUE(areas.has_value());
    RegionDisplayInfo display;
    display.nColorType = 2;
    for (const clockproject::SavedArea& calendar : saved.areas) {
        const QByteArray expected = expectedSendData(calendar, display);
        const bool found =
            std::any_of(areas->begin(), areas->end(), [&](const clockproject::ImageArea& area) {
                return area.content == expected;
            });
        EXPECT_TRUE(found) << "calendar at " << calendar.calendar.rect.PointX;
    }
}

} // namespace
