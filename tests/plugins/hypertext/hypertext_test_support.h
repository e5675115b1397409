#pragma once

// What the hypertext plug-in's tests share: pictures written into a temporary folder (hand-built
// GIF bytes, since Qt writes no GIF), a screen and an area with its page records.

#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/region_records.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <vector>

namespace hypertexttest {

// A GIF of `colours.size()` frames of width x height pixels, each frame one colour.
QByteArray gifBytes(const std::vector<QColor>& colours, int width = 1, int height = 1);
// A TIFF of one 1 x 1 page per colour, uncompressed RGB.
QByteArray tiffBytes(const std::vector<QColor>& pages);
// A GIF whose one frame claims `width` x `height` pixels but carries no pixel data.
QByteArray oversizedGifBytes(int width, int height);

// A screen of 128 x 64 LEDs of `colorType`, one view pixel per LED.
RegionDisplayInfo screen(int colorType, int zoom = 1);

// A block with room for every page and its area rectangle, thresholds 127; pictures freed at the
// end.
struct HyperTextBlock
{
    HyperTextBlock(int x, int y, int width, int height);
    ~HyperTextBlock();
    HyperTextBlock(const HyperTextBlock&) = delete;
    HyperTextBlock& operator=(const HyperTextBlock&) = delete;

    std::unique_ptr<HyperTextPage[]> pages;
    HyperTextItemParams params;
};

} // namespace hypertexttest
