// A count, a temperature and a calendar among areas of every kind (1 to 12) on one screen: the
// screen compiles with lxtool, and each of the three areas carries the bytes the controller's
// layout gives (the references of the count, temperature and calendar outside checks), with and
// without blue and green swapped.

#include "tests/plugins/calendar/calendar_reference_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/count/count_reference_support.h"
#include "tests/plugins/temperature/temperature_reference_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using clockproject::AreaPlan;

// Kinds 1 to 6 in the top row of the first program, 7 to 12 in the bottom row of a second (a
// program shows at most eight areas with content), each with the area's defaults but for the
// three clock kinds checked here; the count and the temperature with a background text.
std::vector<AreaPlan> everyKindPlans()
{
    std::vector<AreaPlan> plans;
    for (int kind = 1; kind <= 12; ++kind) {
        const int column = (kind - 1) % 6;
        plans.push_back({kind, 42 * column + 3, kind <= 6 ? 0 : 32, 40, 28});
        plans.back().program = kind <= 6 ? 0 : 1;
    }
    plans[kCountArea - 1].setCount = [](TimingItemParams& c) {
        c.Show_Mode_Tinming = 7;
        c.Cumulative_timing = 0;
        c.TimingMode_timing = 1;
        c.Language_Tinming = 2;
        c.FontClr_timing = 2;
        c.UnitClr_timing = 1;
        c.nYear = 2024;
        c.nMonth = 2;
        c.nDay = 29;
        c.nHour = 23;
        c.nMin = 59;
        c.nSec = 59;
    };
    plans[kCountArea - 1].fixedText = clockproject::redAndGreenText();
    plans[kTemperatureArea - 1].fixedText = clockproject::redAndGreenText();
    plans[kTemperatureArea - 1].setTemperature = [](TempItemParams& t) {
        t.border.BorderType = 1;
        t.border.WidthMagic = 1;
        t.UnitType = 1;
        t.FontClr = 4;
        t.UnitClr = 3;
        t.TemperatureCorrection = -7;
    };
    plans[kCalendarArea - 1].setCalendar = [](CalendarItemParams& c) {
        c.useText = 1;
        c.text = u"农历"_s;
        c.useStemsAndBranches = 1;
        c.useSolarTerm = 1;
        c.useFestivals = 1;
        c.nLunarDateColor = 1;
        c.nSolarTermColor = 3;
        const std::vector<calendarref::Festival> festivals = calendarref::builtInFestivals();
        for (std::size_t i = 0; i < 3; ++i)
            c.holidays[i] = calendarref::holidayOf(festivals[i * 5]);
        c.holidayCount = 3;
    };
    return plans;
}

// The item of an area begins inside its border.
template<class Block>
const clockproject::ImageArea* blockOf(const clockproject::CompiledImage& image, int kind,
                                       const Block& item)
{
    const int border = item.border.BorderType != 0 ? item.border.WidthMagic : 0;
    return clockproject::findArea(image.areas, kind, item.rect.PointX + border,
                                  item.rect.PointY + border);
}

void expectNoFaults(const std::vector<std::string>& faults, const std::string& what)
{
    for (const std::string& fault : faults)
        ADD_FAILURE() << what << ": " << fault;
}

void expectClockKindsCompiled(bool swapBlueGreen)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"every-kind.lx3"_s);
    const clockproject::SavedProject saved = clockproject::saveProject(project, everyKindPlans());
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.areas.size(), 12u);

    const clockproject::CompiledImage image =
        clockproject::compileWithLxtool(project, folder.path());
    ASSERT_EQ(image.run.exitCode, 0) << image.run.err.toStdString();
    ASSERT_TRUE(image.parsed);

    const TimingItemParams& count = saved.areas[kCountArea - 1].count;
    const auto* countBlock = blockOf(image, kCountArea, count);
    ASSERT_NE(countBlock, nullptr) << "the count is not in the image";
    expectNoFaults(countref::sendDataFaults(countBlock->content, count, 2, swapBlueGreen, true),
                   "count");

    const TempItemParams& temperature = saved.areas[kTemperatureArea - 1].temperature;
    const auto* temperatureBlock = blockOf(image, kTemperatureArea, temperature);
    ASSERT_NE(temperatureBlock, nullptr) << "the temperature is not in the image";
    expectNoFaults(temperatureref::sendDataFaults(temperatureBlock->content, temperature, 2,
                                                  swapBlueGreen, true),
                   "temperature");

    const clockproject::SavedArea& calendar = saved.areas[kCalendarArea - 1];
    const auto* calendarBlock = blockOf(image, kCalendarArea, calendar.calendar);
    ASSERT_NE(calendarBlock, nullptr) << "the calendar is not in the image";
    expectNoFaults(calendarref::sendDataFaults(calendarBlock->content, calendar.calendar,
                                               calendar.holidays, 2, swapBlueGreen),
                   "calendar");
}

TEST(ClockKindsProject, CountTemperatureAndCalendarAmongEveryKindCompileWithTheirBytes)
{
    expectClockKindsCompiled(false);
}

TEST(ClockKindsProject, WithBlueAndGreenSwappedTheyCarryTheirColoursRemapped)
{
    clockproject::ScopedBlueGreenSwap swap;
    ASSERT_TRUE(swap.written());
    expectClockKindsCompiled(true);
}

} // namespace
