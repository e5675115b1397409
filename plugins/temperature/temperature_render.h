#pragma once

// What the temperature item sends and shows. The controller measures the temperature itself and
// composes the reading from glyph cells that the send data carries: twelve digit cells ("-",
// "0" .. "9", " ") and the two unit signs, drawn in the item's font, with the position, colours,
// unit and correction the item sets. A background image (the item's fixed text, rendered by the
// editor library) goes in front of the cells, on a canvas widened to the controller's byte grid.
// The preview draws the same background with a sample reading. No widgets.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/temperature/temperature_background.h"
#include "plugins/temperature/temperature_glyphs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace temperature {

// Size of the fixed header in front of the background planes.
constexpr int kSendHeaderSize = 20;
// The controller adds a correction of at most this many degrees either way.
constexpr int kLargestCorrection = 20;

// The correction the controller is sent and the preview adds: the item's, held to -20..20 (a
// damaged file may hold anything, and a larger magnitude would not fit the sign-and-magnitude
// byte).
int HeldCorrection(const TempItemParams& params);
// The byte the controller reads `correction` from, held to -20..20: the value when it is 0 or
// more, else 0x80 plus its magnitude.
std::uint8_t CorrectionByte(int correction);

// The background planes of the send data: the fixed text on black, on the byte grid at the area's
// content (x + border), with green and blue exchanged on a full-colour screen with the RGB-order
// flag. Empty when the canvas is narrower than 8 or lower than 6 LEDs. The editor library renders
// the fixed text; without it (`library` null) the planes are dark.
std::vector<std::uint8_t> SendBackgroundPlanes(const TempItemParams& params,
                                               const RegionDisplayInfo& display,
                                               item_frame::EditorLibraryBinding* library);

// The whole send data: the header, the background planes, the glyph block.
QByteArray BuildTempSendData(const TempItemParams& params, const RegionDisplayInfo& display,
                             item_frame::EditorLibraryBinding* library);

// The sample reading the preview shows: the correction plus 16 (Celsius) or 61 (Fahrenheit).
QString SampleReading(const TempItemParams& params);
// The unit sign: "℃", or "℉" for a Fahrenheit item.
QString UnitSign(const TempItemParams& params);

// The preview's w x h image: the fixed text and the sample reading with its unit sign, on black.
QImage DrawPreviewImage(const TempItemParams& params, const RegionDisplayInfo& display,
                        item_frame::EditorLibraryBinding* library);

// What RenderPreview expands: the preview image on the byte grid at the area's x, packed without
// any exchange, and the LEDs it covers.
struct TempPreview
{
    std::vector<std::uint8_t> planes; // empty: nothing to show
    item_frame::PreviewArea area;
};
// None when nothing is left inside the border.
std::optional<TempPreview> RenderTempPreview(const TempItemParams& params,
                                             const RegionDisplayInfo& display,
                                             item_frame::EditorLibraryBinding* library);

} // namespace temperature
