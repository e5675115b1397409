#pragma once

// Draws the display list of a playing movie into an image: the stage stretched to the whole
// image (exact fit), the background colour first, then each object by depth with its matrix and
// colour transform applied down through its sprites. Without antialiasing each pixel takes the
// colour of the shape its centre lies in, as LED targets want.

#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"

#include <QImage>

namespace swf {

// The most outline elements drawn for one frame: one shape placed thousands of times inside
// sprites would otherwise take minutes. A movie's shapes hold no more than this all together.
constexpr qint64 MaxDrawnElements = MaxShapeElements;

// The most pixels one frame may fill and tint: the bounds of every outline on the target, and
// every bitmap tinted by a colour transform. Thousands of placements of a large bitmap fill
// would otherwise take hours.
constexpr qint64 MaxDrawnPixels = 256 * 1024 * 1024;

// BadStage when the movie's stage is empty or inverted, which no frame can be drawn from; else
// None.
SwfError stageError(const Movie& movie);

// Draws what `player` shows into `target` (any QPainter-drawable format), holding the movie's
// drawing lock, so players of one movie on several threads draw in turn. False when the frame
// needed more than MaxDrawnElements or MaxDrawnPixels and the objects past that were left out.
bool renderFrame(const TimelinePlayer& player, QImage& target, bool antialias);

} // namespace swf
