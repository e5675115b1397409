#pragma once

// What the digital clock's editor does apart from its widgets: the range of spacing, the face the
// item selects and the time-difference lists, on the rules every clock editor shares
// (clockframe/clock_editor_rules.h: rectangle and size limits, font sizes, faces, offered colours).
// The window (digital_clock_page.h) shows the bound record and hands the user's input to these
// functions; a test drives them without it.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <QList>
#include <QStringList>

namespace digital_clock {

using item_frame::Axis;

constexpr int kMaxLineSpace = 99;
int ClampLineSpace(int space);

// The face the list selects for the item (item_frame::SelectStoredFace on its face name); -1 for
// an empty list.
int SelectItemFace(const QStringList& faces, const TimerItemParams& params);

// The time-difference lists, largest first: 24 .. -24 hours and 60 .. -60 minutes.
QList<int> HourDifferences();
QList<int> MinuteDifferences();

} // namespace digital_clock
