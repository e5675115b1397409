#pragma once

// The item toolbar's disabled buttons in the order of the button table: what the toolbar's tests
// compare.

#include "controls/buttons/overlay_button.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/toolbar/toolbar_buttons.h"

#include <vector>

namespace testsupport {

inline std::vector<int> disabledButtons(const CItemToolbar& toolbar)
{
    std::vector<int> ids;
    for (const ToolbarButton& row : ToolbarButtons()) {
        if (!toolbar.button(row.id)->isEnabled())
            ids.push_back(row.id);
    }
    return ids;
}

} // namespace testsupport
