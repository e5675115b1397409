#pragma once

// What the program parameter panel (program_settings_panel.h) does, apart from its widgets: the
// values its controls show (ProgramForm), how they come from a program and go back into it, the
// rules that tie controls together (the date order, the border controls that a mode enables, the
// colours a screen offers) and what a change of border does to the program's areas. The panel
// only shows a ProgramForm and hands the user's edits to these functions.
//
// Times of the day are seconds after midnight. Dates are whole days counted as UTC
// (platform/local_time.h): a picked date is shown back as that same date in any time zone. A
// value the controls cannot show (a time outside the day, a date outside the pickers' years, an
// index beyond its list) stays in the form and the program as it was, a date cut to its whole
// day, until the user picks another.

#include "plugin-api/border/border_choices.h"

#include <QDate>
#include <QTime>

#include <array>

class CProgram;

struct ProgramForm
{
    bool fixedLength = false;       // PlayType 1
    int playLength = 0;             // seconds
    std::array<bool, 7> weekdays{}; // Sunday first
    bool timeWindow = false;
    int timeStart = 0; // seconds of the day
    int timeEnd = 0;
    bool dateWindow = false;
    qint64 dateStart = 0; // whole days, in seconds since 1970 (UTC)
    qint64 dateEnd = 0;
    bool border = false;
    int mode = 0; // 0 purity, 1 motley, 2 custom, 3 tricolour
    int purityIndex = 0;
    int motleyIndex = 0;
    int tricolorIndex = 0;
    int colorIndex = 0;
    int speed = 0; // position in the speed list, 0 is +9
    int effect = 0;
};

// The form of `program` being bound to a panel whose colour list offers `colours` entries. The
// program is mended on the way: a colour beyond the list becomes the first, and an end date
// before the start date becomes the start date.
ProgramForm formFromProgram(CProgram& program, int colours);
// SaveToProgram: every value of `form` into `program`. The border's width and length stay: they
// change only with a border edit, which fits the areas inside the border afterwards.
void storeForm(const ProgramForm& form, CProgram& program);
// The schedule alone (play length, weekdays, time and date windows), which every edit of it
// writes at once.
void storeSchedule(const ProgramForm& form, CProgram& program);

// A magic border keeps the number of rings (WidthMagic) and the length of a pattern row
// (LengthMagic) of the pattern it shows, which the controller, the preview and the areas' margins
// go by. Nothing changes while the program has no border or its mode is none of the four. Only the
// border edits call it, as the areas are fitted inside the border after them.
void keepBorderSizeInStep(CProgram& program);

// The date a picker shows for `seconds`: its calendar date, or the nearest date the pickers offer.
QDate shownDate(qint64 seconds);

// The user picked `date` in the start picker: the form takes it, and when it lies after the end
// date the end date becomes the same day. pickEndDate likewise moves the start date back.
void pickStartDate(ProgramForm& form, QDate date);
void pickEndDate(ProgramForm& form, QDate date);

// Which controls of the border group are enabled: without a border only the border check box;
// with one the mode radios, the speed and the effect, and the controls of the chosen mode.
struct BorderControlStates
{
    bool modes = false;
    bool speed = false;
    bool effect = false;
    ModeControls pickers;

    bool operator==(const BorderControlStates&) const = default;
};
BorderControlStates borderControlStates(bool border, int mode);

// The border check box: BorderType becomes 2 or 0. A cross-screen program that loses its border
// lets its first area fill the whole screen; returns whether that area was set.
bool setProgramBorder(CProgram& program, bool on);

// Every area of `program` is moved and shrunk into the screen less the program's border; true
// when any of them changed.
bool fitAreasInsideBorder(CProgram& program);
