#pragma once

// The festival list dialog's logic, without its window: the rows the dialog shows (the
// installation's list with the ticks of one calendar item), adding and deleting own festivals,
// and saving, which rewrites jieriConfig.bin and fills the item's festival array with the ticked
// rows after the check for ticked festivals that share a date. The dialog
// (festival_list_dialog.h) and lxtool's festival-edit drive these functions.

#include "calendar/festival.h"
#include "platform/atomic_file.h"

#include <QString>

#include <span>
#include <vector>

class LanguageTexts;
struct CalendarItemParams;

// One row of the list: the festival and its tick box.
struct FestivalRow
{
    FestivalRecord record;
    bool ticked = false;
};

// The name of a festival the user adds.
inline constexpr char16_t kNewFestivalName[] = u"自定义节日";
// The note after the lines of festivals that share a date.
inline constexpr char16_t kDuplicateDatesNoteKey[] = u"FestivalSameDateNote";
// Tells how many ticked festivals did not fit into the item; the count follows on its own line.
inline constexpr char16_t kFestivalsLeftOutKey[] = u"FestivalsLeftOut";
// Tells that jieriConfig.bin could not be written; the path and the reason follow.
inline constexpr char16_t kFestivalListNotSavedKey[] = u"FestivalListNotSaved";

// The rows of `list` in list order, none ticked.
std::vector<FestivalRow> FestivalRowsOf(const FestivalList& list);

// Ticks the rows of `item`'s festivals: every row for a new item (its first opening), else the
// row numbered by each festival of its array, which also gives that row its colour. A festival
// whose number names no row ticks nothing.
void TickItemFestivals(std::vector<FestivalRow>& rows, const CalendarItemParams& item);

// The festivals of the item's array (at most kMaxItemFestivals; none without an array).
std::vector<FestivalRecord> ItemFestivalRecords(const CalendarItemParams& item);

// The colour a row is shown and saved with on a screen of `colourType`: its code when the screen
// shows that colour, else 0 (red).
int ShownFestivalColour(int colour, int colourType);

// Appends an own festival (lunar 8/8, red) under the first number from the row count + 1 on that
// no row carries; returns its row, or -1 when the list already holds kMaxFestivalFileRecords rows.
int AddOwnFestival(std::vector<FestivalRow>& rows);
// Appends `count` own festivals, numbered as `count` calls of AddOwnFestival would number them but
// with one look at the numbers in use for all of them, and no more than keep the list within
// kMaxFestivalFileRecords rows; returns the row of the first, or -1 when none was added.
int AddOwnFestivals(std::vector<FestivalRow>& rows, int count);

// Deletes the own festivals among the rows `selected` (built-in rows stay) and renumbers the rest
// 1..n in the order of their old numbers. Returns the row to select afterwards (the one now at
// the last deleted position, or the last row), or -1 when nothing was deleted.
int DeleteOwnFestivals(std::vector<FestivalRow>& rows, std::span<const int> selected);

// The ticked rows that share a date (day type, month, day): one group of row indexes per date
// held by two or more, in list order, the groups in the order of their first rows.
using FestivalDateGroups = std::vector<std::vector<int>>;
FestivalDateGroups FindSameDateFestivals(std::span<const FestivalRow> rows);

// The message's lines for `groups`: per group the text of "Festival" with each member's number,
// joined by "、", and a line break.
QString SameDateLines(std::span<const FestivalRow> rows, const FestivalDateGroups& groups,
                      const LanguageTexts& texts);

struct FestivalSaveResult
{
    FestivalDateGroups sameDate; // ticked festivals that shared a date; all but the first unticked
    int ticked = 0;              // rows still ticked after the check
    int leftOut = 0;             // ticked rows the item's array had no room for
    int rowsWritten = 0;         // rows written to the list file; 0 when it was not written
    FileWriteResult written;
};

// Saves as OK does: colours the screen cannot show become 0 on every row; of ticked festivals
// that share a date only the first stays ticked; the ticked rows, the first kMaxItemFestivals of
// them, become the item's festival array; every row is written to `listPath` atomically. The
// item's array is filled also when the file cannot be written, and the old file then stays.
FestivalSaveResult SaveFestivalList(std::vector<FestivalRow>& rows, CalendarItemParams& item,
                                    int colourType, const QString& listPath);
