#pragma once

// A composed frame picture turned into the LED bit planes of one frame, and the two passes that
// work on the planes: hollow letters and a one-dot stroke around them. A frame is the geometry's
// planes (red, green, blue) one after another, each h0 rows of row bytes; only the inner columns
// lead .. lead + w0 - 1 of a row are ever lit, so that a frame never lights an LED of its
// neighbours on the controller's byte grid.

#include "plugins/colour_text/frames/colour_text_frame_geometry.h"

#include <QImage>

#include <cstdint>

namespace colour_text {

// Sets the bits of `frame` (frameLength() bytes, overwritten) from `picture` (row bits x h0): a
// plane's bit is set when its channel is at least `threshold`. Pure black lights nothing, or with
// `filterWhite` pure white instead.
void BitmapToPlanes(std::uint8_t* frame, const TextFrameGeometry& geometry, const QImage& picture,
                    int threshold, bool filterWhite);

// Keeps of each run of lit dots, across and down the inner area, only its two ends: a dot stays
// lit when it ends its horizontal run or its vertical run. A run that reaches the last inner
// column or row keeps its end dot there too.
void MakeHollow(std::uint8_t* frame, const TextFrameGeometry& geometry);

// The planes a stroke colour lights, bit 0 red, bit 1 green, bit 2 blue: the stroke colour list
// red, green, yellow, blue, magenta, cyan, white; any other index (black) none.
unsigned StrokeColourPlanes(int strokeColorIndex);

// Lights every dark dot of the inner area next to a lit one (its eight neighbours) in the planes
// of `colourPlanes`; lit dots keep their colour. A one-colour screen is left unchanged.
void AddStroke(std::uint8_t* frame, const TextFrameGeometry& geometry, unsigned colourPlanes);

} // namespace colour_text
