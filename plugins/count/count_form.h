#pragma once

// What the count item's editor does apart from its widgets: the unit flags its check boxes set, the
// unit-word languages it offers, the face the item selects, the target its date and time pickers
// give and the positions its spins edit. The rules all clocks share are in
// plugins/item_frame/clock_editor_rules.h. The window (count_page.h) shows the bound record and
// hands the user's input to these functions; a test drives them without it.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>

class LanguageTexts;

namespace count {

using item_frame::Axis;

// The unit flags with the unit `unitFlag` (kShowDays .. kShowSeconds) set or cleared. Only the
// four unit bits are kept: the controller reads the byte whole.
std::uint8_t WithUnit(std::uint8_t flags, int unitFlag, bool on);

// One entry of the unit-word language list: its caption and the Language_Tinming value it sets.
struct UnitLanguageEntry
{
    QString caption;
    int value = 0;
};
// The list in the order the editor shows it, each language under its own name; the digits-only
// entry ("DigitOnly", "Digit Only" in a language without it) and ":" come last.
QList<UnitLanguageEntry> UnitLanguageList(const LanguageTexts& texts);
// The entry of a stored language; -1 when no entry has that value.
int UnitLanguageIndex(const QList<UnitLanguageEntry>& list, int stored);

// The face the list selects for the item, which keeps its name: the first that begins with the
// stored name, in any case, else item_frame::DrawnFaceIndex. -1 for an empty list.
int SelectItemFace(const QStringList& faces, const TimingItemParams& params);

// The target the pickers give: stored (date, time, and Taraget_timing as its moment) only when
// both are valid and the date lies in the span a controller can count
// (kFirstControllerDate .. kLastControllerDate). Otherwise the record keeps its target and false
// is returned.
bool ChangeTarget(TimingItemParams& params, const QDate& date, const QTime& time);
// What the pickers show of the stored target: the date moved into the controller's span (a
// stored date that is no date shows the span's first day), the time as stored or midnight when
// it is no time of day.
QDate ShownTargetDate(const TimingItemParams& params);
QTime ShownTargetTime(const TimingItemParams& params);

// The positions the spins edit: where the count starts and where the background text stands.
enum class Position { CountX, CountY, BackX, BackY };
constexpr int kPositionCount = 4;
// The count's x stops at 0; the others go on below 0.
int LowestPosition(Position position);
// The largest position the 16-bit fields hold.
constexpr int kHighestPosition = 0xFFFF;
int PositionValue(const TimingItemParams& params, Position position);
// Stores the spin's number as the field's 16 bits: -1 is kept as 65535.
void SetPosition(TimingItemParams& params, Position position, int value);

} // namespace count
