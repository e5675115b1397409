#pragma once

// What the timed on/off dialog edits, apart from its widgets: whether the controller switches
// its display on and off by the time of day, and the two times. Also the check that the clock
// and timed on/off dialogs make before they send: a screen whose medium has no controller found
// on it has nothing to tell.

#include "comm/device_records.h"

#include <QTime>

#include <vector>

struct ScreenInfo;

struct SwitchForm
{
    bool use = false;
    QTime on;
    QTime off;
};

// The screen's schedule; while it is not in use the pickers keep `now`, the stored times stay
// unseen.
SwitchForm switchFormOf(const ScreenInfo& screen, const QTime& now);
void storeSwitchForm(const SwitchForm& form, ScreenInfo& screen);

// True for a serial screen while no controller was found on a serial port, and for a network
// screen (relay or Ethernet) while none was found on the network. Other media pass.
bool noControllerFoundForMedium(const ScreenInfo& screen, const std::vector<CPortDevice>& ports,
                                const std::vector<CNetWorkDevice>& cards);
