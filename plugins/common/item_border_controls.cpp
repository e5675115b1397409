#include "plugins/common/item_border_controls.h"

#include "plugins/common/item_rectangle_fields.h"
#include "plugins/common/menu_button_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

#include <utility>

ItemBorderControls AddBorderControls(ItemRectangleFields& rect, int checkId, int buttonId)
{
    ItemBorderControls controls;
    controls.check = new QCheckBox(rect.group());
    controls.check->setObjectName(QString::number(checkId));
    controls.button = new MenuButtonFrame(rect.group());
    controls.button->setObjectName(QString::number(buttonId));
    rect.grid()->addWidget(controls.check, 2, 0, 1, 2);
    rect.grid()->addWidget(controls.button, 2, 2, 1, 2);
    return controls;
}

void SwitchBorder(ItemBorderBinding& binding, bool on, int areaWidth, int areaHeight)
{
    binding.reload(areaWidth, areaHeight);
    binding.setEnabled(on);
    if (on)
        binding.store();
}

void ShowAreaRectangle(ItemRectangleFields& fields, ItemBorderBinding& binding,
                       const ItemRect& rect, bool& loading)
{
    const bool wasLoading = std::exchange(loading, true);
    fields.show(rect);
    loading = wasLoading;
    binding.reload(rect.AreaW, rect.AreaH);
}
