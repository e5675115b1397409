#pragma once

// Where the program editor puts a new area: the first free place of the program, in view
// pixels (LED dots times the screen's zoom).

#include "model/area/area_rect.h"

class CProgram;
class CScreen;

// Proposes the rectangle of a new area of `program` on `screen`; true when `rect` was written.
// With b the program's border width (when it has a border):
// - A cross-shaped screen: the first of its top, centre and down parts (less b on the inner
//   sides) that no area intersects, else the centre part. The areas are tested from the index
//   that `rect.y` holds on entry. A program with its single-area flag keeps the caller's values.
//   The result (also the caller's values) is multiplied by the zoom.
// - Any other screen: on a screen of at most 64 x 32 view pixels the whole screen less the
//   border. Otherwise the rows and columns inside the border are scanned for the first point
//   outside every area where the free width (half the inner width, cut at the nearest area to
//   the right or at the border) and the free depth below both exceed 7 pixels; the height is half
//   the inner height, cut at the bottom edge when no area lies below. Nothing is written when no
//   point qualifies.
bool ProposeNewAreaRect(const CScreen& screen, const CProgram& program, AreaRect& rect);
