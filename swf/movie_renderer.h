#pragma once

// Draws the display list of a playing movie into an image: the stage stretched to the whole
// image (exact fit), the background colour first, then each object by depth with its matrix and
// colour transform applied down through its sprites. Without antialiasing each pixel takes the
// colour of the shape its centre lies in, as LED targets want.

#include "timeline_player.h"

#include <QImage>

namespace swf {

// Draws what `player` shows into `target` (any QPainter-drawable format), all of it.
void renderFrame(const TimelinePlayer& player, QImage& target, bool antialias);

} // namespace swf
