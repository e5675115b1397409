#include "plugins/item_frame/editor/clock_colour_list.h"

#include "controls/lists/colour_combo_box.h"
#include "plugin-api/language_texts.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/drop_down_width.h"

namespace item_frame {

CColourComboBox* newClockColourList(QWidget* parent)
{
    auto* list = new CColourComboBox(parent);
    AdjustToContentsWhenShown(list);
    return list;
}

void fillClockColourList(CColourComboBox* list, int storedIndex, int colorType,
                         const LanguageTexts& texts)
{
    list->clear();
    for (int index : OfferedColorIndexes(colorType))
        list->AddColor(texts.GetText(ColorCaptionKey(index)), QColor(colorOfIndex(index)));
    list->setCurrentIndex(ColorEntryFor(storedIndex, colorType));
}

} // namespace item_frame
