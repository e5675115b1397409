#pragma once

// What the count area sends and shows. The controller counts by itself: the send data carries the
// target, the mode, the units, colours and positions, the fixed background text as bit planes
// and the glyph cells ("0" .. "9" and the four unit words) it composes the live count from. The
// preview draws the background text and the count at a moment the caller gives. No widgets.
//
// The background text is rendered by the editor library from the item's own text; without the
// library, without a text, or when it renders nothing, there is no background.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/item_frame/drawing/clock_preview.h"

#include <QByteArray>
#include <QRgb>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace item_frame {
class EditorLibraryBinding;
}

namespace count {

// The border width the item keeps inside its area: its border's width when the border is on.
int CountBorderWidth(const TimingItemParams& item);

// The colour a count's digits or unit words of colour index `index` are drawn in: red, green,
// yellow, blue, magenta, cyan, white (its blue 239) and black; yellow for any other index.
QRgb ColorIndexToRgb(int index);

// The inner area's planes on whole bytes of the screen's columns: every row starts at screen
// column `left` (the inner left edge rounded down to a multiple of 8). Empty (no planes, 0 rows)
// when nothing was drawn, the inner area is lower than 6 or its span narrower than 8.
using CountPlanes = clock_common::GridPlanes;

// The inner area drawn and packed. Preview: the background text and the count at `nowSeconds`
// (CountNowSeconds of the clock), the inner area at the area's x and y. Send: the background text
// alone, inside the border, green and blue planes exchanged on a full-colour screen with the
// RGB-order flag; without a background text there are no planes. `library` may be null.
CountPlanes RenderCountPlanes(const TimingItemParams& item, const RegionDisplayInfo& display,
                              qint64 nowSeconds, bool preview,
                              item_frame::EditorLibraryBinding* library);

// What RenderPreview expands; nullopt when nothing is left inside the border.
struct CountPreview
{
    CountPlanes planes;
    item_frame::PreviewArea area;
};
std::optional<CountPreview> RenderCountPreview(const TimingItemParams& item,
                                               const RegionDisplayInfo& display, qint64 nowSeconds,
                                               item_frame::EditorLibraryBinding* library);

// The whole send data: the 40-byte header, the background planes and the glyph cells.
QByteArray BuildCountSendData(const TimingItemParams& item, const RegionDisplayInfo& display,
                              item_frame::EditorLibraryBinding* library);

} // namespace count
