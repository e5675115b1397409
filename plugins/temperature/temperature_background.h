#pragma once

// The temperature item's background: its fixed text, rendered by the editor library into LED
// planes and drawn as a picture of the area's inside (w x h, on black) at BackX, BackY.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"

#include <QImage>

namespace item_frame {
class EditorLibraryBinding;
}

namespace temperature {

// The border width the item keeps inside its area: its magic border's width when that is on.
int TempBorderWidth(const TempItemParams& params);

// The area's inside, `innerWidth` x `innerHeight` on black, with the fixed text that `library`
// renders at BackX, BackY (lit channels at full intensity); what leaves the inside is cut off.
// Without the library (null, or not to be loaded) the inside stays dark. A null image when
// nothing is left inside the border.
QImage DrawFixedText(const TempItemParams& params, const RegionDisplayInfo& display,
                     item_frame::EditorLibraryBinding* library, int innerWidth, int innerHeight);

} // namespace temperature
