#pragma once

// The colour lists of the clock editors: each offers the colours the bound screen shows, under
// their captions in the program's language, and selects the stored colour's entry (red when the
// screen cannot show it; the record keeps what it holds).

class CColourComboBox;
class LanguageTexts;
class QWidget;

namespace item_frame {

// An empty list that takes the width of its longest caption each time it is filled, since the
// captions change with the language.
CColourComboBox* newClockColourList(QWidget* parent);

void fillClockColourList(CColourComboBox* list, int storedIndex, int colorType,
                         const LanguageTexts& texts);

} // namespace item_frame
