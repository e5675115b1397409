#pragma once

// What the timed on/off dialog edits, apart from its widgets: whether the controller switches
// its display on and off by the time of day, and the two times.

#include <QTime>

struct ScreenInfo;

struct PowerScheduleForm
{
    bool use = false;
    QTime on;
    QTime off;
};

// The screen's schedule; while it is not in use the pickers keep `now`, the stored times stay
// unseen.
PowerScheduleForm switchFormOf(const ScreenInfo& screen, const QTime& now);
void storeSwitchForm(const PowerScheduleForm& form, ScreenInfo& screen);
