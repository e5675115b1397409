#pragma once

// What the calendar's editor does apart from its widgets: the check of the area rectangle typed
// into its four fields, the face and size the font lists select, and when the festival list opens
// by itself. The window (calendar_page.h) shows the bound record and hands the user's input to
// these functions; a test drives them without it. The colour lists are the clocks' own
// (clockframe/clock_colour_list.h).

#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/region_records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calendar {

// The rectangle a calendar takes when its stored one no longer fits: 18 x 18 dots at the
// program's margin.
constexpr int kResetAreaSize = 18;
// The smallest width and height a typed rectangle is raised to; the width is raised further to
// the smallest the project file keeps (16 dots), or the area would come back in another size.
constexpr int kMinTypedSize = 8;

// True when the item may take `rect`: it keeps the program's margin from every screen edge and,
// with a border `border` dots wide, is more than twice that wide and high. False without a
// display or context.
bool RectangleValid(const ItemRect& rect, int border, const RegionDisplayInfo* display,
                    const RegionContext* context);

// The rectangle typed into the four fields, taken into the item: a stored rectangle that is not
// valid is first reset to the margin's corner, kResetAreaSize square; the typed width and height
// are raised to their smallest (see kMinTypedSize); a valid result is stored, anything else is
// refused. Returns the stored rectangle, which the fields show afterwards. Without a display or
// context the item is left as it is.
ItemRect CommitTypedRectangle(CalendarItemParams& item, ItemRect typed,
                              const RegionDisplayInfo* display, const RegionContext* context);

// The face the face list selects for the item, which keeps its name (an empty one too): the face
// of that name, else item_frame::DrawnFaceIndex. -1 for an empty list.
int SelectCalendarFace(const QStringList& faces, const QString& fontName);

// The sizes the size list offers, smallest first.
QList<int> CalendarFontSizes();

// The festival check switched: useFestivals follows it. True when the festival list is to open at
// once: a new item switching festivals on for the first time.
bool SwitchFestivals(CalendarItemParams& item, bool on);
// The festival list has been shown for a new item: it no longer opens by itself.
void FinishFirstFestivalList(CalendarItemParams& item);

} // namespace calendar
