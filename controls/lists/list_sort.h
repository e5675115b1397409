#pragma once

// The order in which the program's lists sort a column of texts.

#include <QString>

// Compares the cell texts `a` and `b` of two rows; negative, 0 or positive. Two numbers (all
// digits, or empty) compare their decimal values; two DD/MM/YYYY dates compare year, month, then
// day; two other texts compare case-sensitively. Texts of different kinds sort numbers first,
// then dates, then other texts.
int compareListTexts(const QString& a, const QString& b);
