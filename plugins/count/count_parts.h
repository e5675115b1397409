#pragma once

// The count of a count-down or count-up area: what is left until, or has passed since, the
// item's local target date and time, split into days, hours, minutes and seconds as the item's
// unit flags and carry choose; and the unit words of its fourteen languages. The controller
// counts by itself; these texts are what the preview shows of the moment it is drawn at. Pure
// functions: the current time is an argument.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_time.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace count {

// The unit flags of Show_Mode_Tinming.
constexpr int kShowDays = 0x8;
constexpr int kShowHours = 0x4;
constexpr int kShowMinutes = 0x2;
constexpr int kShowSeconds = 0x1;

// The counting modes of TimingMode_timing; any other value shows the zero count.
constexpr int kCountDown = 0;
constexpr int kCountUp = 1;

// The unit-word languages 0..13 of Language_Tinming: 3 shows the digits only (its words are one
// space, kept for measuring), 13 separates the units with ":".
constexpr int kUnitLanguageCount = 14;
constexpr int kDigitsOnlyLanguage = 3;

// The four texts of a count; a unit that is not shown has an empty text.
struct CountParts
{
    QString days;
    QString hours;
    QString minutes;
    QString seconds;
};

// The moment a count measures against for the local wall-clock reading `now`: its LocalSeconds,
// 0 for a year before 1900 (or a reading the machine cannot convert).
qint64 CountNowSeconds(const clock_common::WallClockReading& now);

// LocalSeconds of the item's target (nYear .. nSec); nullopt when the fields are no valid local
// date and time, as a damaged file may hold.
std::optional<qint64> CountTargetSeconds(const TimingItemParams& item);

// The count at `nowSeconds` (CountNowSeconds of the clock). Count-down before the target and
// count-up after it give the difference; anything else is over and shows "0", "0", "00", "00"
// whatever the unit flags say. A target CountTargetSeconds refuses counts as over.
CountParts FormatCountParts(const TimingItemParams& item, qint64 nowSeconds);

// The day, hour, minute and second words of `language`; all four empty outside 0..13.
struct UnitWords
{
    QString day;
    QString hour;
    QString minute;
    QString second;
};
UnitWords GetUnitWords(int language);

} // namespace count
