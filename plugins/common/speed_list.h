#pragma once

// The speed lists of the item editors (display, clear and continuous-move speed, in ms per step):
// their values, their texts, and the entry a stored speed selects. Reading an entry's text as a
// number gives its speed back, the marked first and last entries included.

#include <QString>
#include <QStringList>

#include <vector>

class LanguageTexts;

// The values of the speed lists: 1 to 10 by 1, on to 100 by 5, on to 200 by 20.
const std::vector<int>& SpeedChoices();
// The list texts: the values, the first and the last marked with the "Fastest" and "Slowest"
// texts.
QStringList SpeedTexts(const LanguageTexts& texts);
// The entry a stored speed selects: above 100 rounded down to a multiple of 20, 11 to 100 down to
// a multiple of 5; below 1 the entry "15"; above 200 the last entry.
int SpeedEntryIndex(int speed);
// The speed a list text stands for ("1(Fastest)" is 1); 0 when it holds no number.
int SpeedOfText(const QString& text);
