#pragma once

// The texts of the digital clock: its date, week-day and time formats, applied to the local time
// moved by the item's time difference (clockframe/clock_time.h), and the names the controller
// receives as glyph cells. Names come from our own English tables, never from the process locale,
// so that the texts are the same on every machine. Pure functions: the time is always an
// argument.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/clock_common/clock_time.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace digital_clock {

// The date, week or time text of the item's style, empty for a style outside the lists.
QString FormatDate(int dateStyle, const clock_common::ClockFields& fields);
QString FormatWeek(int weekStyle, const clock_common::ClockFields& fields);
QString FormatTime(int timeStyle, const clock_common::ClockFields& fields);
// kind "date", "week" or "time" of the item at the reading `now`; any other kind, or a moment the
// machine cannot break down, gives an empty text.
QString FormatClockText(QStringView kind, const TimerItemParams& params,
                        const clock_common::WallClockReading& now);

// The seven week-day cells of a week language (0..12), Sunday first, as the digital clock's
// controller draws them: the week names, but a Turkish Tuesday spelt with a plain i. An empty
// list for any other value.
QStringList WeekGlyphNames(int weekStyle);
// The AM and PM cells: " AM"/" PM" for time style 6, "AM "/"PM " for every other style.
QString AmGlyphText(int timeStyle);
QString PmGlyphText(int timeStyle);

// The editor's list entries: samples of the formats, the same in every language.
QStringList DateStyleLabels();
QStringList WeekStyleLabels();
QStringList TimeStyleLabels();

constexpr int kDateStyleCount = clock_common::kClockDateStyleCount;
constexpr int kWeekStyleCount = clock_common::kWeekLanguageCount;
constexpr int kTimeStyleCount = 8;

} // namespace digital_clock
