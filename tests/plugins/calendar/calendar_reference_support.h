#pragma once

// A calendar item worked out from the controller's rules alone, beside the plug-in: the texts the
// preview shows for a day (from the calendar library's conversions, composed here glyph by
// glyph), the festival records, the festival list as the festival dialog saves it, and the layout
// of the send data (header, glyph planes, festival table, lunar tables). Tests compare lxtool's
// calendar-texts and festival-edit and compiled images with it, so nothing here calls the
// plug-in. Glyph pixels depend on the font engine: only their sizes, and ink where a glyph must
// have it, are checked.

#include "calendar/gregorian.h"
#include "plugin-api/item/item_params_calendar.h"
#include "tests/plugins/calendar/calendar_lunar_tables_support.h"
#include "tests/plugins/clock_common/sent_colour_reference.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calendarref {

// One festival as the list and the item keep it.
struct Festival
{
    int number = 0;
    int type = 0; // 0 built-in, 1 own
    QString name;
    int dayType = 0; // 0 lunar, 1 Gregorian
    int month = 0;
    int day = 0;
    int colour = 0;
    bool operator==(const Festival&) const = default;
};
// The 544 little-endian bytes of a festival record, and back.
QByteArray encodeFestival(const Festival& festival);
Festival decodeFestival(const QByteArray& bytes, qsizetype at = 0);
CalendarHoliday holidayOf(const Festival& festival);
Festival festivalOf(const CalendarHoliday& holiday);
// The records of a file or item array: whole records only.
std::vector<Festival> decodeFestivals(const QByteArray& bytes);
QByteArray encodeFestivals(const std::vector<Festival>& festivals);

// The 20 built-in festivals, numbers 1-20, colour 0.
std::vector<Festival> builtInFestivals();

// The lines `lxtool calendar-texts` prints for the item on the Gregorian day `today`.
QStringList calendarTextLines(const CalendarItemParams& item,
                              std::span<const CalendarHoliday> holidays, const CalendarDate& today);

// What `lxtool festival-edit` is asked to do.
struct FestivalEdit
{
    std::optional<QByteArray> list; // the bytes of LIST.bin; none when the file is missing
    int add = 0;
    std::vector<int> deleted;
    std::vector<int> ticked;
    bool tickAll = false;
    std::vector<std::pair<int, int>> colours; // row number, colour code
    int colourType = 2;
    // The language's texts: "Festival", before each number of a line of festivals on one date,
    // and the note after those lines, in the user's language.
    QString festivalText;
    QString sameDateNote;
};
struct FestivalEditResult
{
    QStringList lines; // what the command prints
    QByteArray list;   // LIST.bin afterwards
    QByteArray item;   // ITEM.bin
};
FestivalEditResult editFestivals(const FestivalEdit& edit);

using clockref::sentColour;

// Bytes 0-9 of the send data.
QByteArray headerStart(const CalendarItemParams& item, int festivalCount, int colourType,
                       bool swapBlueGreen);

// What is wrong with a calendar item's send data; empty when it has the controller's layout.
std::vector<std::string> sendDataFaults(const QByteArray& sent, const CalendarItemParams& item,
                                        std::span<const CalendarHoliday> holidays, int colourType,
                                        bool swapBlueGreen);

} // namespace calendarref
