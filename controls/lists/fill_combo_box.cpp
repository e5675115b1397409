#include "controls/lists/fill_combo_box.h"

#include <QComboBox>

void FillComboBox(const QList<LanguageTextEntry>& list, QComboBox* combo)
{
    for (const LanguageTextEntry& entry : list)
        combo->addItem(entry.text);
}
