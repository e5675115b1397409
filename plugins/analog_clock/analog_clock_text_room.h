#pragma once

// Where the editor puts the date and the week day so that they stand clear of the dial. The
// controller draws the texts at the stored offsets, as the preview does; the editor moves those
// offsets when the user ticks a text or changes what decides its room (the area, the fonts, the
// dial), never when the user types an offset. The texts are judged at the widest the item can
// show, so that a placement holds on every day of the year.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/analog_clock/analog_clock_form.h"
#include "plugins/clock_common/clock_time.h"

#include <QString>

#include <optional>

namespace analog_clock {

// The widest date of `year` in the item's format and the longest week-day name of its language,
// measured in their fonts; empty for a format or language the item cannot show.
QString WidestDateText(const DialItemParams& params, int year);
QString WidestWeekText(const DialItemParams& params);

struct TextOffsets
{
    int dateX = 0;
    int dateY = 0;
    int weekX = 0;
    int weekY = 0;
    bool operator==(const TextOffsets&) const = default;
};
TextOffsets TextOffsetsOf(const DialItemParams& params);
void SetTextOffsets(DialItemParams& params, const TextOffsets& offsets);

// The shown texts at their widest (`year` the year the clock shows) against the dial: whether at
// the stored offsets they cross it, and the offsets that keep them clear where the face has room.
// Those move the crossing texts together the shortest way below, right of, above or left of the
// dial (the first of equal moves), keeping them on the face along the move, off the other text
// and within `limits`. A stored placement that does not cross the dial is its own clear one.
struct TextRoom
{
    bool crossing = false;
    std::optional<TextOffsets> clear;
    bool noRoom() const { return !clear.has_value(); }
};
TextRoom FindTextRoom(const DialItemParams& params, int year, const TextLimits& limits);

// The year the item's clock shows at the local wall-clock reading `now`.
int ShownYear(const DialItemParams& params, const clock_common::WallClockReading& now);

} // namespace analog_clock
