#pragma once

// The order in which the program's lists sort a column of texts.

#include <QString>

// Compares the cell texts `a` and `b` of two rows; negative, 0 or positive. The kind of `a`
// decides: all digits (or empty) compares decimal values (b read as far as it has digits);
// a DD/MM/YYYY date compares year, month, then day; anything else compares case-sensitively.
int compareListTexts(const QString& a, const QString& b);
