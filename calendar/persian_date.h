#pragma once

// The Persian (solar) date the clocks show in their Persian date style. It is the controller's
// fixed table of month boundaries with a four-year shift, not an astronomical calculation: the
// preview must show what the screen shows, so the table is followed as it stands.

#include "gregorian.h"

#include <optional>

// The Persian year, month 1-12 and day of a Gregorian date. A day beyond its month's end counts
// as the month's last day. nullopt only for a month outside 1-12, a day below 1 or a year beyond
// a million either way.
std::optional<CalendarDate> GregorianToPersian(const CalendarDate& gregorian);
