#pragma once

// The calendar's font, the festivals it holds, and how its glyph cells are measured and drawn.
// The send data and the preview measure with the same rules (clockframe/clock_text.h), so that
// the preview shows the cells the controller composes.

#include "calendar/festival.h"
#include "plugin-api/item/item_params_calendar.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace calendar {

// The festivals an item holds: the first holidayCount records of its array, never more than the
// array has room for (none without an array).
std::vector<FestivalRecord> ItemFestivals(const CalendarItemParams& params);

// The border width the item keeps inside its area: its border's width when the border is on.
int CalendarBorderWidth(const CalendarItemParams& params);

// The item's face at nFontSize + 3 pixels, bold and underlined as the item says (never italic),
// drawn without antialiasing.
QFont CalendarFont(const CalendarItemParams& params);

// The 82 calendar glyphs in the item's set: traditional for nLanguage 1, else simplified.
QString CalendarGlyphSet(const CalendarItemParams& params);
inline const QString kDigitGlyphs = QStringLiteral("0123456789");

// A measured size in whole dots: a glyph that measures a fraction of a dot more than a whole
// number gets that dot.
int WholeDots(double size);
// The measured width of a text in whole dots; 0 for an empty text.
int MeasuredWidth(const QFont& font, const QString& text);

// The cells of one item in whole dots.
struct CalendarSizes
{
    int glyph = 0;  // a calendar glyph
    int digit = 0;  // a digit of a day count
    int height = 0; // every cell and text
};
// What the sizes are for. The controller is told a digit cell one dot wider at 12 pixels and
// below, and makes every cell as high as the highest text it may show (the fixed text and every
// festival name, shown or not); the preview's cells are as measured, and only a shown fixed text
// counts towards their height.
enum class SizeUse : std::uint8_t { Send, Preview };
CalendarSizes MeasureCalendar(const QFont& font, const CalendarItemParams& params,
                              const std::vector<FestivalRecord>& festivals, SizeUse use);

// One glyph plane: `text` at the top-left of a cell `width` dots wide (padded to whole bytes) and
// `height` high; 1 where there is ink. Nothing for a cell 0 wide.
QByteArray DrawCalendarPlane(const QFont& font, const QString& text, int width, int height);

} // namespace calendar
