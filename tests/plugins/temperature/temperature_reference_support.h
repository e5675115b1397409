#pragma once

// A temperature item's send data worked out from the controller's rules alone, beside the
// plug-in: the header, the background planes on the controller's byte grid (dark without a
// background text) and the sizes of the twelve digit and two unit cells. Tests compare
// compiled images with it, so nothing here calls the plug-in. Glyph pixels depend on the font
// engine: only their sizes, and ink where a glyph must or must not have it, are checked.

#include "plugin-api/item/item_params_clock.h"
#include "tests/plugins/clock_common/sent_colour_reference.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace temperatureref {

// The correction as the controller reads it: sign and magnitude, the value held to -20..20.
unsigned char correctionByte(int correction);

using clockref::sentColour;

// The background canvas: the item inside its border widened to whole bytes of the screen.
struct Canvas
{
    int width = 0;  // dots, a multiple of 8
    int height = 0; // rows
    int column = 0; // where the item's first dot stands in a row
};
Canvas canvasOf(const TempItemParams& item);
// Bytes of the background planes: colour type + 1 planes of the canvas, none when the canvas is
// narrower than 8 or lower than 6 dots.
qsizetype backgroundBytes(const TempItemParams& item, int colourType);

// Bytes 0-8 of the send data.
QByteArray headerStart(const TempItemParams& item, int colourType, bool swapBlueGreen);

// What is wrong with the send data of a temperature item, without a background text or with one
// of red and green letters (clockproject::redAndGreenText); empty when it has the controller's
// layout.
std::vector<std::string> sendDataFaults(const QByteArray& sent, const TempItemParams& item,
                                        int colourType, bool swapBlueGreen,
                                        bool redAndGreenText = false);

} // namespace temperatureref
