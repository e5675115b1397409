#pragma once

// The week-day and month names of the clock-type items, from our own tables, never from the
// process locale, so that the texts and glyph cells are the same on every machine.

#include <QString>
#include <QStringList>

namespace clock_common {

// Week languages 0..12: Chinese, English short, English long, Turkish, Persian, Russian,
// Vietnamese, Indonesian, Polish, Korean, Japanese, Spanish, Czech.
constexpr int kWeekLanguageCount = 13;

// The seven week-day names of a week language, Sunday first, as the controller draws them; an
// empty list for any other value.
QStringList FillWeekNames(int language);
// The name of `weekDay` (0 Sunday .. 6 Saturday) in a week language; empty outside the lists.
QString WeekDayName(int language, int weekDay);
// The week languages as an editor lists them: each by its Monday.
QStringList WeekLanguageLabels();

// The English name of `month` (1 January .. 12 December) as the clock texts write it; empty
// outside 1..12.
QString EnglishMonthName(int month);
// The twelve month cells of date style 3 ("Jan ", covering the blank after the month) or 4
// (" January", covering the blank before it); empty for other styles.
QStringList FillMonthNames(int dateStyle);

} // namespace clock_common
