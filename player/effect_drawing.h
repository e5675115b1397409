#pragma once

// Draws one step of an effect: step s of `code` brings the source picture into the display
// planes as the effect table of the player has it. Only the display planes change, and only
// within the area. A step at or beyond the code's step count goes on in the same way with dark
// source pixels; a code that has no steps draws nothing.

#include "player/area_planes.h"

void drawEffectStep(int code, int step, AreaPlanes& display, const AreaPlanes& source);
