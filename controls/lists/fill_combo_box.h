#pragma once

// Fills a combo box with an option list of the language table.

#include "model/settings/language_table.h"

class QComboBox;

// Appends the text of every entry of `list` to `combo`, in order.
void FillComboBox(const QList<LanguageTextEntry>& list, QComboBox* combo);
