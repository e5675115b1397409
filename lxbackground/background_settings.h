#pragma once

// The image background settings of a text area, behind slot 0 of the background library's table
// (plugin-api/libraries/background_library.h): a modal dialog that writes `background` only when
// the user confirms. Returns kBackgroundChanged or kBackgroundNotChanged.

#include "plugin-api/libraries/background_library.h"

std::int32_t OpenBackgroundSettings(RegionDisplayInfo* display, ItemBackground* background);
