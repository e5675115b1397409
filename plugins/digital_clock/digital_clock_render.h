#pragma once

// What the digital clock sends and shows. The controller keeps the clock running by itself: the
// send data carries the item's choices and glyph cells drawn in the item's font, from which the
// controller composes the live date, week day and time. The preview composes the same cells the
// same way, for the current time. No widgets; the time is an argument.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/digital_clock/digital_clock_format.h"

#include <QByteArray>
#include <QImage>

namespace digital_clock {

// Size of the fixed header in front of the glyph blocks.
constexpr int kSendHeaderSize = 50;

// The send data of an item: the header, then the digit, unit, month, week, AM and PM cells.
QByteArray BuildTimerSendData(const TimerItemParams& params, const RegionDisplayInfo& display,
                              const clock_common::WallClockReading& now);

// The clock as the screen composes it, on black, the size of the area less its border (at least
// 1 x 1). `colonHidden` leaves the colon cell of the hours-and-minutes style empty: the preview
// hides it as ColonHiddenAt says, so that the colon blinks.
QImage DrawClockPicture(const TimerItemParams& params, const clock_common::WallClockReading& now,
                        bool colonHidden);

// The item's face size when the clock shows whole in its area at it, else the largest smaller
// size down to `smallestSize` at which it does; else `smallestSize`, not whole. Whole: drawn in
// the area, the clock loses no dot against a roomy area, at the widest texts of the year.
struct FaceFit
{
    int size = 0;
    bool whole = false;
};
FaceFit FitClockFace(const TimerItemParams& params, int smallestSize);

// Whether the blinking colon of the hours-and-minutes style is left out at the wall-clock reading
// `now`: shown on even seconds, hidden on odd ones, so that every clock blinks once a second and
// all of them together, however often the preview draws.
bool ColonHiddenAt(const clock_common::WallClockReading& now);

// The border width the item keeps inside its area: its magic border's width when that is on.
int ClockBorderWidth(const TimerItemParams& params);

} // namespace digital_clock
