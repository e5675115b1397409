#pragma once

// The effect families that drawEffectStep dispatches to, one source file each.

#include "player/area_planes.h"

namespace effect {

// 15-20: lines that sweep the picture in, from a corner or about the centre.
void drawLines(int code, int step, AreaPlanes& display, const AreaPlanes& source);
// 22-27: staircases of rows or columns and the mosaic.
void drawPattern(int code, int step, AreaPlanes& display, const AreaPlanes& source);
// 28-33: the dithered drop and rise, the smear.
void drawDither(int code, int step, AreaPlanes& display, const AreaPlanes& source);
// 36-39: the squeezed picture that unrolls, unfolds or turns over.
void drawSqueeze(int code, int step, AreaPlanes& display, const AreaPlanes& source);

} // namespace effect
