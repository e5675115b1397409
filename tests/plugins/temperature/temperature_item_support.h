#pragma once

// The screens and temperature records the renderer's tests draw on: one LED a dot, the texts'
// threshold at 30, the item in the program's LED face at size 9.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"

namespace temperaturetest {

// A screen of 128 x 64 dots of `colorType`, its green and blue lines exchanged when asked.
RegionDisplayInfo screenOf(int colorType, bool swapGreenBlue = false);

// A temperature record with its area at `x`, `y`, `width` x `height`.
TempItemParams itemAt(int x, int y, int width, int height);

} // namespace temperaturetest
