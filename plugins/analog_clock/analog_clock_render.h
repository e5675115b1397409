#pragma once

// What the analog clock sends and shows. The controller runs the clock itself: the send data
// carries the face drawn once (everything that does not move), the hands' widths and colours, the
// time difference and the glyph cells from which it composes the date and the week day. The
// preview draws the same face with the texts and hands at a moment the caller gives. No widgets.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/item_frame/drawing/clock_preview.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace analog_clock {

// Send: only what does not move (background, marks or numerals, rim, ticks), the face standing
// inside the border. Preview: the same with the texts and hands, the face standing at the area's
// own x and y.
enum class FaceMode : std::uint8_t { Send, Preview };

// A full-colour screen whose green and blue lines are exchanged (the RGB-order flag): the colour
// indexes the controller is sent, and the face's colours in send mode, exchange green with blue
// and yellow with magenta.
bool ColourSwapInForce(const RegionDisplayInfo& display);

// The face as drawn, W x H pixels on black. The background picture (`Back_Text_Dial`) is W x H
// pixels of three bytes (blue, green, red), rows top to bottom, each padded to a multiple of 4
// bytes; shorter data fill fewer rows. `swap` exchanges the colour indexes as ColourSwapInForce
// says; the preview never swaps.
QImage DrawDialFace(const DialItemParams& params, const DialLayout& layout, FaceMode mode,
                    bool swap);

// The face's planes on whole bytes of the screen's columns: `left` is the screen column of the
// first bit of every row (the face's x rounded down to a multiple of 8), the face starting at bit
// (x mod 8). Empty (no planes, 0 rows) when the span is narrower than 8 or the face lower than 6.
using FacePlanes = clock_common::GridPlanes;
FacePlanes RenderFace(const DialItemParams& params, const RegionDisplayInfo& display, FaceMode mode,
                      bool swap, const clock_common::WallClockReading& now);
// The same for a layout already made.
FacePlanes PackFace(const DialItemParams& params, const RegionDisplayInfo& display,
                    const DialLayout& layout, FaceMode mode, bool swap);

// What RenderPreview expands, and what the editor keeps of it: the smallest X offsets its date
// and week steppers allow.
struct DialPreview
{
    std::vector<std::uint8_t> planes; // empty: nothing to show
    int rowBytes = 0;
    int rows = 0;
    item_frame::PreviewArea area;
    int smallestDateX = 0;
    int smallestWeekX = 0;
};
// The preview at the local wall-clock reading `now`; nullopt when nothing is left inside the
// border.
std::optional<DialPreview> RenderDialPreview(const DialItemParams& params,
                                             const RegionDisplayInfo& display,
                                             const clock_common::WallClockReading& now);

// The whole send data: block H, the face planes in send mode, block S with its glyph cells.
QByteArray BuildDialSendData(const DialItemParams& params, const RegionDisplayInfo& display);

} // namespace analog_clock
