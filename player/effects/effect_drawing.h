#pragma once

// Draws one step of an effect: step s of `code` brings the source picture into the display
// planes as the effect table of the player has it. Only the display planes change, and only
// within the area. A code that has no steps draws nothing.
//
// The text end can ask for more steps than a code has. A step at or beyond the code's count:
// - 1-4, 21 and 202-204 move on, bringing in dark pixels from beyond the picture; 28-31 darken
//   the entry row through their dither masks;
// - 0, 36 and 37 copy the whole picture again; 34 and 35 blink on (odd steps dark or inverted,
//   even steps the picture);
// - 10, 12 and 14 copy the picture's rows s and H-1-s (10), columns s and W-1-s (12), or rows s,
//   s+8, ... (14), those of them that lie in the area;
// - 38 and 39 write the upright picture one row higher at each step, its top rows leaving the
//   area and the rows below it keeping what they show;
// - every other code (5-9, 11, 13, 15-20, 22-27, 32, 33) draws nothing.

#include "player/area_planes.h"

void drawEffectStep(int code, int step, AreaPlanes& display, const AreaPlanes& source);
