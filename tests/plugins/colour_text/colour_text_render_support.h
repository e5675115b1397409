#pragma once

// Multi-colour text areas for the frame engine's tests: an RTF text of runs in the program's LED
// face, an area on a screen, and the dots of the frames the engine builds.

#include "lxedit/rtf/rich_document.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/frames/colour_text_frame_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace colourtext {

// A run of `text` in LX_Font at `halfPoints` (12: 6 pt, 8 pixels; 24: 12 pt, 16 pixels).
RichRun ledRun(const QString& text, int halfPoints, std::optional<QRgb> colour = std::nullopt,
               std::optional<QRgb> background = std::nullopt);
// One paragraph of `runs` as the editor stores it.
QByteArray rtfOf(const std::vector<RichRun>& runs, RichAlignment alignment = RichAlignment::Left);

// An area of a screen of `colorType`, with a new area's speed, play count and frame count unless
// a test changes them. The block points into `rtf`; item() binds it again after a copy.
struct ColourTextArea
{
    ColourTextArea(QByteArray text, ItemRect rect, int colorType);

    ColorTextItemParams& item();
    colour_text::TextFrameGeometry geometry() const;

    QByteArray rtf;
    ColorTextItemParams params;
    RegionContext context;
    RegionDisplayInfo& display() { return context.display; }
};

// Bits of a frame (planes one after another), addressed by plane, inner row and inner column.
bool litAt(const std::uint8_t* frame, const colour_text::TextFrameGeometry& geometry, int plane,
           int row, int column);
// One plane's rows, each as a string of '#' and '.' for the inner columns.
std::vector<std::string> planeRows(const std::uint8_t* frame,
                                   const colour_text::TextFrameGeometry& geometry, int plane);

// A solid glyph cell of `width` x `height` in `colour`.
QImage solidGlyph(int width, int height, QRgb colour = qRgb(255, 255, 255));

} // namespace colourtext
