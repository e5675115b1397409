#include "editor/program/program_panel_form.h"

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "platform/local_time.h"
#include "plugin-api/border/border_pattern_size.h"

#include <optional>

namespace {

constexpr int kBorderOn = 2;
constexpr int kCrossProgram = 1;

// The program's weekday flags, Sunday first.
std::array<int CProgram::*, 7> weekdayFields()
{
    return {&CProgram::SundayEnbaled,    &CProgram::MondayEnbaled,   &CProgram::TuesdayEnbaled,
            &CProgram::WednesdayEnbaled, &CProgram::ThursdayEnbaled, &CProgram::FridayEnbaled,
            &CProgram::SaturdayEnbaled};
}

void readSchedule(const CProgram& program, ProgramForm& form)
{
    form.fixedLength = program.PlayType == 1;
    form.playLength = program.PlayLength;
    const auto days = weekdayFields();
    for (size_t day = 0; day < days.size(); ++day)
        form.weekdays[day] = program.*days[day] != 0;
    form.timeWindow = program.SpecifedTimeEnabled != 0;
    form.timeStart = program.timeStart;
    form.timeEnd = program.timeEnd;
    form.dateWindow = program.SpecifedDateEnabled != 0;
}

void readBorder(const CProgram& program, ProgramForm& form)
{
    form.border = program.BorderType != 0;
    form.mode = program.TypeMagic;
    form.purityIndex = program.IndexPurityMagic;
    form.motleyIndex = program.IndexMotleyMagic;
    form.tricolorIndex = program.IndexTricolorMagic;
    form.colorIndex = program.ColorPurityMagic;
    form.speed = program.SpeedMagic;
    form.effect = program.EffectMagic;
}

} // namespace

ProgramForm formFromProgram(CProgram& program, int colours)
{
    ProgramForm form;
    readSchedule(program, form);
    form.dateStart = wholeDays(program.DateStart);
    form.dateEnd = wholeDays(program.DateEnd);
    if (form.dateStart > form.dateEnd) {
        program.DateEnd = program.DateStart;
        form.dateEnd = form.dateStart;
    }
    if (program.ColorPurityMagic < 0 || program.ColorPurityMagic >= colours)
        program.ColorPurityMagic = 0;
    readBorder(program, form);
    return form;
}

void storeForm(const ProgramForm& form, CProgram& program)
{
    storeSchedule(form, program);
    program.BorderType = form.border ? kBorderOn : 0;
    program.TypeMagic = form.mode;
    program.IndexPurityMagic = form.purityIndex;
    program.IndexMotleyMagic = form.motleyIndex;
    program.IndexTricolorMagic = form.tricolorIndex;
    program.SpeedMagic = form.speed;
    program.ColorPurityMagic = form.colorIndex;
    program.EffectMagic = form.effect;
}

void storeSchedule(const ProgramForm& form, CProgram& program)
{
    program.PlayType = form.fixedLength ? 1 : 0;
    program.PlayLength = form.playLength;
    const auto days = weekdayFields();
    for (size_t day = 0; day < days.size(); ++day)
        program.*days[day] = form.weekdays[day] ? 1 : 0;
    program.SpecifedTimeEnabled = form.timeWindow ? 1 : 0;
    program.SpecifedDateEnabled = form.dateWindow ? 1 : 0;
    program.timeStart = form.timeStart;
    program.timeEnd = form.timeEnd;
    program.DateStart = form.dateStart;
    program.DateEnd = form.dateEnd;
}

void keepBorderSizeInStep(CProgram& program)
{
    if (program.BorderType == 0)
        return;
    const std::optional<PatternSize> size =
        borderRecordSize(program.TypeMagic, program.IndexPurityMagic, program.IndexMotleyMagic,
                         program.IndexTricolorMagic, program.MagicBorder);
    if (!size)
        return;
    program.WidthMagic = size->width;
    program.LengthMagic = size->length;
}

QDate shownDate(qint64 seconds)
{
    return dateOfSeconds(controllerDay(seconds));
}

void pickStartDate(ProgramForm& form, QDate date)
{
    form.dateStart = secondsOfDate(date);
    if (form.dateStart > form.dateEnd)
        form.dateEnd = form.dateStart;
}

void pickEndDate(ProgramForm& form, QDate date)
{
    form.dateEnd = secondsOfDate(date);
    if (form.dateEnd < form.dateStart)
        form.dateStart = form.dateEnd;
}

BorderControlStates borderControlStates(bool border, int mode)
{
    if (!border)
        return {};
    return {true, true, true, modeControls(mode)};
}

bool setProgramBorder(CProgram& program, bool on)
{
    const bool removed = program.BorderType != 0 && !on;
    program.BorderType = on ? kBorderOn : 0;
    keepBorderSizeInStep(program);
    CRegion* first = program.GetArea(0);
    if (!removed || program.nProgramFlag != kCrossProgram || !first)
        return false;
    // A cross-shaped screen's single area is the whole screen unless a border takes its edge.
    const CScreen& screen = *program.screen();
    first->SetRect(0, 0, screen.zoom * screen.width, screen.zoom * screen.height);
    return true;
}

bool fitAreasInsideBorder(CProgram& program)
{
    bool changed = false;
    for (const auto& area : program.areas())
        changed = area->NormalizeGeometry() || changed;
    return changed;
}
