#pragma once

// What the calendar sends. The controller keeps the date itself: the send data carries the
// item's choices, every glyph the calendar texts can use drawn in the item's font, the fixed
// text, the festivals with their names and the lunar tables, from which the controller composes
// the live texts. Numbers are big-endian.

#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/region_records.h"

#include <QByteArray>

namespace calendar {

// Size of the fixed header in front of the glyph planes.
constexpr int kSendHeaderSize = 50;
// The controller's festival table: 12 bytes a festival, then the name planes.
constexpr int kFestivalEntrySize = 12;

// The send data of an item: the header, the 82 calendar glyphs (the traditional set for
// nLanguage 1), the digits, the fixed text, the festival table with its name planes, and the
// lunar tables. It does not depend on the date.
QByteArray BuildCalendarSendData(const CalendarItemParams& params,
                                 const RegionDisplayInfo& display);

} // namespace calendar
