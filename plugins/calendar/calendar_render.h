#pragma once

// What the calendar shows, and (calendar_send.h) what it sends. The controller keeps the date
// itself and composes the live texts from the glyphs, festivals and lunar tables of the send
// data; the preview composes the same texts for a day the caller gives. No widgets; the day is an
// argument.

#include "calendar/gregorian.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/region_records.h"
#include "plugins/calendar/calendar_glyphs.h"
#include "plugins/calendar/calendar_send.h"
#include "plugins/item_frame/drawing/clock_preview.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace calendar {

// How wide one cell of a calendar text is drawn.
enum class CellWidth : std::uint8_t {
    Glyph,    // a calendar glyph: the glyph cell width
    Digit,    // a digit of a day count: the digit cell width
    Measured, // the fixed text or a festival name as one cell: its measured width
};
struct CalendarCell
{
    QString text;
    CellWidth width = CellWidth::Glyph;
};

enum class CalendarTextKind : std::uint8_t { Fixed, Year, Lunar, Term, Festival };

// One of the five texts, as cells side by side.
struct CalendarText
{
    CalendarTextKind kind = CalendarTextKind::Fixed;
    std::vector<CalendarCell> cells;
    int colour = 0; // the item's colour code
    // The characters drawn, cell after cell: 距立夏7天.
    QString characters() const;
};

// The texts the preview draws for `today` (a Gregorian date), in layout order (fixed text, year,
// lunar date, solar term, festival), only those shown: a text switched off, or one whose date
// lies outside the lunar tables, is left out.
std::vector<CalendarText> CalendarPreviewTexts(const CalendarItemParams& params,
                                               const CalendarDate& today);

// "fixed", "year", "lunar", "term", "festival".
QString CalendarTextKindName(CalendarTextKind kind);

// The place of each text image inside the picture: `widths` of the images in layout order, all
// `commonHeight` high, the area's inner width and height, and the offset d of the area's first
// column inside its first byte. Multi-line stacks the images, each centred across; single line
// puts them side by side. A block larger than the area starts at its top or left.
struct TextPlace
{
    int x = 0;
    int y = 0;
};
std::vector<TextPlace> LayoutCalendarTexts(const std::vector<int>& widths, int commonHeight,
                                           int innerWidth, int innerHeight, int offset,
                                           bool multiLine);

// The preview picture: W x h on black, W the inner width widened to whole bytes of the screen,
// the texts drawn from column d = (x + border) mod 8.
QImage DrawCalendarPicture(const CalendarItemParams& params, const CalendarDate& today);

// What RenderPreview expands: the picture's planes at threshold 128 and where they lie.
struct CalendarPreview
{
    std::vector<std::uint8_t> planes; // colour type + 1 planes, red first
    item_frame::PreviewArea area;
};
// nullopt when nothing is left inside the border.
std::optional<CalendarPreview> RenderCalendarPreview(const CalendarItemParams& params,
                                                     const RegionDisplayInfo& display,
                                                     const CalendarDate& today);

// Today's local date.
CalendarDate LocalToday();

} // namespace calendar
