#pragma once

// Where the program editor puts a new area: the first free place of the program that holds the
// default content of the area's kind, in view pixels (LED dots times the screen's zoom).

#include "model/area/area_rect.h"

class CProgram;
class CScreen;

// The smallest size, in LED dots, in which a new area of a kind shows its whole default content
// legibly; `square` areas (a clock's dial) get as much height as width. Kinds without such
// content give 0 x 0.
struct NewAreaSize
{
    int width = 0;
    int height = 0;
    bool square = false;
};
NewAreaSize NewAreaSizeOf(int kind);

// Proposes the rectangle of a new area of `kind` in `program` on `screen`; true when `rect` was
// written. With b the program's border width (when it has a border):
// - A cross-shaped screen: the first of its top, centre and down parts (less b on the inner
//   sides) that no area intersects; false when every part is taken. The areas are tested from
//   the index that `rect.y` holds on entry. A program with its single-area flag keeps the
//   caller's values. The result (also the caller's values) is multiplied by the zoom.
// - Any other screen: a program without areas on a screen of at most 64 x 32 view pixels gets
//   the whole screen less the border. Otherwise the free corners inside the border (its top left
//   and the right and bottom edges of the areas) are tried row by row, left to right: from each,
//   a rectangle of at most half the inner width and height (or the kind's NewAreaSize, when that
//   is larger) that overlaps no area and stays inside the border. The first that holds the kind's
//   NewAreaSize (cut to the inner screen where the screen is smaller), and more than 7 view
//   pixels each way, is the result (a square kind's is as high as wide). False when none does.
bool ProposeNewAreaRect(const CScreen& screen, const CProgram& program, int kind, AreaRect& rect);
