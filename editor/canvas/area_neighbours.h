#pragma once

// The nearest neighbour of an area on each side, for the canvas toolbar's align buttons and the
// canvas's snapping. An area faces another on a side when it lies wholly on that side (touching
// counts) and their extents on the other axis overlap or touch. Among those, the nearest is the
// one whose facing edge is closest, so that an area moved to touch it never lands on another;
// the first in program order wins a tie. Rectangles are in view pixels (CRegion::GetRect).

#include "model/area/area_rect.h"

#include <optional>

class CRegion;

// In the order of the align buttons' directions.
enum class NeighbourSide { Left = 0, Right = 1, Above = 2, Below = 3 };

// The rectangle of `area`'s nearest neighbour on `side` within its program; nothing when no area
// faces it there.
std::optional<AreaRect> NearestNeighbour(const CRegion& area, NeighbourSide side);
