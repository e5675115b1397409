#include "editor/canvas/area_neighbours.h"

#include "model/area/region.h"
#include "model/project/program.h"

namespace {

// Closed ranges: two areas that only touch still face each other.
bool rangesMeet(int start1, int length1, int start2, int length2)
{
    return start1 <= start2 + length2 && start2 <= start1 + length1;
}

bool facing(const AreaRect& other, const AreaRect& self, NeighbourSide side)
{
    const bool vertical = rangesMeet(other.y, other.height, self.y, self.height);
    const bool horizontal = rangesMeet(other.x, other.width, self.x, self.width);
    switch (side) {
    case NeighbourSide::Left:
        return other.right() <= self.x && vertical;
    case NeighbourSide::Right:
        return other.x >= self.right() && vertical;
    case NeighbourSide::Above:
        return other.bottom() <= self.y && horizontal;
    case NeighbourSide::Below:
        return other.y >= self.bottom() && horizontal;
    }
    return false;
}

// The distance from `self` to the edge of `other` that faces it.
qint64 gap(const AreaRect& other, const AreaRect& self, NeighbourSide side)
{
    switch (side) {
    case NeighbourSide::Left:
        return qint64(self.x) - other.right();
    case NeighbourSide::Right:
        return qint64(other.x) - self.right();
    case NeighbourSide::Above:
        return qint64(self.y) - other.bottom();
    case NeighbourSide::Below:
        return qint64(other.y) - self.bottom();
    }
    return 0;
}

} // namespace

std::optional<AreaRect> NearestNeighbour(const CRegion& area, NeighbourSide side)
{
    const AreaRect self = area.GetRect();
    std::optional<AreaRect> nearest;
    for (const auto& candidate : area.program()->areas()) {
        if (candidate.get() == &area)
            continue;
        const AreaRect rect = candidate->GetRect();
        if (facing(rect, self, side) &&
            (!nearest || gap(rect, self, side) < gap(*nearest, self, side)))
            nearest = rect;
    }
    return nearest;
}
