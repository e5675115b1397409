#pragma once

// The border's check box and button as item pages with a rectangle group show them, and what the
// check box does to the area's border words: switched on, the words take the width and length the
// border window derives for the area; switched off, only the on/off word changes.

#include "plugins/common/item_border_binding.h"

class MenuButtonFrame;
class ItemRectangleFields;
class QCheckBox;
class QWidget;
struct ItemRect;

struct ItemBorderControls
{
    QCheckBox* check = nullptr;
    MenuButtonFrame* button = nullptr;
};

// The check box and button on the row under the rectangle's fields, named after their control
// numbers.
ItemBorderControls AddBorderControls(ItemRectangleFields& rect, int checkId, int buttonId);

// The check box switched the border of an area `areaWidth` x `areaHeight` dots on or off.
void SwitchBorder(ItemBorderBinding& binding, bool on, int areaWidth, int areaHeight);

// The area's `rect` as it now is (the canvas moved or sized it) in the fields, whose signals
// meanwhile read as the page's own (`loading` set), and the border words taken for its size.
void ShowAreaRectangle(ItemRectangleFields& fields, ItemBorderBinding& binding,
                       const ItemRect& rect, bool& loading);
