#include "tests/plugins/analog_clock/analog_clock_project_support.h"

#include "tests/plugins/calendar/clock_project_support.h"

namespace analogclocktest {

namespace {

// Style 0 with discs and no texts: the whole face follows from the drawing rules.
void discsClock(DialItemParams& c)
{
    c.DIALMODE_Dial = 0;
    c.HourRadisu_Dial = 2;
    c.MinuteRadius_Dial = 1;
    c.HourRadiusClr_Dial = 4;
    c.SecondRadiusClr_Dial = 5;
    c.HourWidth_Dial = 2;
    c.HourWidthClr_Dial = 0;
    c.MinuteWidth_Dial = 0;
    c.MinuteWidthClr_Dial = 1;
    c.SecodeWidth_Dial = 1;
    c.SecondClr_Dial = 6;
    c.HOURDIFF_Dial = -5;
    c.MINUTEDIFF_Dial = -30;
    c.nUearType_Dial = 0;
    c.nYearType_Dial = 7;
    c.nWeekType_Dial = 2;
}

// Style 6: Roman numerals, ticks and rim, both texts shown, a border.
void ticksClock(DialItemParams& c)
{
    c.border.BorderType = 1;
    c.border.WidthMagic = 2;
    c.DIALMODE_Dial = 6;
    c.HourRadisu_Dial = 1;
    c.DialClrEx_Dial = 3;
    c.DialClr_Dial = 2;
    c.HourWidth_Dial = 3;
    c.MinuteWidth_Dial = 2;
    c.SecodeWidth_Dial = 0;
    c.HourWidthClr_Dial = 1;
    c.MinuteWidthClr_Dial = 2;
    c.SecondClr_Dial = 5;
    c.HOURDIFF_Dial = 3;
    c.MINUTEDIFF_Dial = 59;
    c.nUearType_Dial = 3;
    c.nYearType_Dial = 3;
    c.nWeekType_Dial = 6;
    c.YearClr_Dial = 4;
    c.Week_CLR_Dial = 3;
    c.nYearPosX_Dial = -3;
    c.nYearPosY_Dial = 2;
    c.nWeekPosX_Dial = 1;
    c.nWeekPosY_Dial = 12;
}

// The face of 64 x 32 dots (centre 31, 15; radius 13), wide hands that meet the axes.
void axisClock(DialItemParams& c)
{
    c.DIALMODE_Dial = 0;
    c.HourRadisu_Dial = 2;
    c.MinuteRadius_Dial = 0;
    c.HourRadiusClr_Dial = 2;
    c.SecondRadiusClr_Dial = 1;
    c.HourWidth_Dial = 3;
    c.MinuteWidth_Dial = 2;
    c.SecodeWidth_Dial = 1;
    c.HourWidthClr_Dial = 0;
    c.MinuteWidthClr_Dial = 3;
    c.SecondClr_Dial = 2;
    c.nUearType_Dial = 0;
    c.nYearType_Dial = 4;
    c.nWeekType_Dial = 0;
}

// Style 0 inside a border, with texts of no format or language.
void borderedClock(DialItemParams& c)
{
    c.border.BorderType = 1;
    c.border.WidthMagic = 3;
    c.DIALMODE_Dial = 0;
    c.HourRadisu_Dial = 3;
    c.MinuteRadius_Dial = 2;
    c.HourRadiusClr_Dial = 6;
    c.SecondRadiusClr_Dial = 0;
    c.HourWidth_Dial = 1;
    c.MinuteWidth_Dial = 4;
    c.SecodeWidth_Dial = 2;
    c.HourWidthClr_Dial = 5;
    c.MinuteWidthClr_Dial = 4;
    c.SecondClr_Dial = 1;
    c.HOURDIFF_Dial = 24;
    c.MINUTEDIFF_Dial = -59;
    c.nUearType_Dial = 0;
    c.nYearType_Dial = 11;
    c.nWeekType_Dial = 13;
}

// An area of 16 x 8 dots in a border of 2: a face of 12 x 4 with hour discs wider than it, no
// radius left and no planes to send.
void tinyClock(DialItemParams& c)
{
    c.border.BorderType = 1;
    c.border.WidthMagic = 2;
    c.DIALMODE_Dial = 0;
    c.HourRadisu_Dial = 9;
    c.MinuteRadius_Dial = 9;
    c.HourWidth_Dial = 9;
    c.nUearType_Dial = 0;
}

} // namespace

std::vector<AreaPlan> sampleClockPlans()
{
    return {{kAnalogClockArea, 13, 3, 51, 41, discsClock},
            {kAnalogClockArea, 70, 2, 60, 60, ticksClock},
            {kAnalogClockArea, 140, 0, 64, 32, axisClock},
            {kAnalogClockArea, 205, 5, 45, 50, borderedClock},
            {kAnalogClockArea, 205, 55, 16, 8, tinyClock}};
}

bool sendFaceFontFree(const DialItemParams& clock)
{
    return clock.DIALMODE_Dial == 0;
}

SavedProject saveProject(const QString& path, const std::vector<AreaPlan>& areas)
{
    std::vector<clockproject::AreaPlan> plans;
    for (const AreaPlan& plan : areas) {
        clockproject::AreaPlan shared{.kind = plan.kind,
                                      .x = plan.x,
                                      .y = plan.y,
                                      .width = plan.width,
                                      .height = plan.height,
                                      .program = plan.program};
        shared.setAnalogClock = plan.setClock;
        plans.push_back(std::move(shared));
    }
    // The shared builder's screen: 256 x 64 dots in full colour.
    const clockproject::SavedProject saved = clockproject::saveProject(path, plans);
    SavedProject project;
    project.saved = saved.saved;
    for (const clockproject::SavedArea& area : saved.areas) {
        if (area.kind == kAnalogClockArea)
            project.clocks.push_back(area.analogClock);
    }
    return project;
}

int findOnce(const QByteArray& image, const QByteArray& headerThenPlanes)
{
    const int first = int(image.indexOf(headerThenPlanes));
    if (first < 0 || image.indexOf(headerThenPlanes, first + 1) >= 0)
        return -1;
    return first;
}

} // namespace analogclocktest
