#include "model/area/area_search.h"

namespace {

bool closedRangesMeet(int start1, int end1, int start2, int end2)
{
    return start1 <= end2 && start2 <= end1;
}

bool overlapVertically(const AreaRect& a, const AreaRect& b)
{
    return closedRangesMeet(a.y, a.bottom(), b.y, b.bottom());
}

bool overlapHorizontally(const AreaRect& a, const AreaRect& b)
{
    return closedRangesMeet(a.x, a.right(), b.x, b.right());
}

enum class Prefer { Smallest, Largest };

// Among the areas other than `self` whose rectangle `accept`s, the one whose `key` is smallest
// or largest; the first in list order wins a tie.
template<typename Accept, typename Key>
CRegion* nearest(const RegionList& areas, const CRegion* self, Accept accept, Key key,
                 Prefer prefer)
{
    CRegion* best = nullptr;
    int bestKey = 0;
    for (const auto& candidate : areas) {
        if (candidate.get() == self)
            continue;
        const AreaRect rect = candidate->GetRect();
        if (!accept(rect))
            continue;
        const int value = key(rect);
        const bool better = prefer == Prefer::Smallest ? value < bestKey : value > bestKey;
        if (!best || better) {
            best = candidate.get();
            bestKey = value;
        }
    }
    return best;
}

int leftEdge(const AreaRect& rect)
{
    return rect.x;
}

int topEdge(const AreaRect& rect)
{
    return rect.y;
}

} // namespace

CRegion* FindAreaRight(const RegionList& areas, const CRegion* area)
{
    if (!area)
        return nullptr;
    const AreaRect self = area->GetRect();
    const auto accept = [&](const AreaRect& r) {
        return r.x >= self.right() && overlapVertically(r, self);
    };
    return nearest(areas, area, accept, leftEdge, Prefer::Smallest);
}

CRegion* FindAreaLeft(const RegionList& areas, const CRegion* area)
{
    if (!area)
        return nullptr;
    const AreaRect self = area->GetRect();
    const auto accept = [&](const AreaRect& r) {
        return r.right() < self.x && overlapVertically(r, self);
    };
    return nearest(areas, area, accept, leftEdge, Prefer::Largest);
}

CRegion* FindAreaBelow(const RegionList& areas, const CRegion* area)
{
    if (!area)
        return nullptr;
    const AreaRect self = area->GetRect();
    const auto accept = [&](const AreaRect& r) {
        return r.y >= self.bottom() && overlapHorizontally(r, self);
    };
    return nearest(areas, area, accept, topEdge, Prefer::Smallest);
}

CRegion* FindAreaAbove(const RegionList& areas, const CRegion* area)
{
    if (!area)
        return nullptr;
    const AreaRect self = area->GetRect();
    const auto accept = [&](const AreaRect& r) {
        return r.bottom() < self.y && overlapHorizontally(r, self);
    };
    return nearest(areas, area, accept, topEdge, Prefer::Largest);
}

bool HasOverlappingAreas(const RegionList& areas)
{
    const auto strictlyBetween = [](int value, int low, int high) {
        return low < value && value < high;
    };
    for (size_t i = 0; i < areas.size(); ++i) {
        const CRegion& a = *areas[i];
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const CRegion& b = *areas[j];
            if (strictlyBetween(b.GetX(), a.GetX() - b.GetWidth(), a.GetX() + a.GetWidth()) &&
                strictlyBetween(b.GetY(), a.GetY() - b.GetHeight(), a.GetY() + a.GetHeight()))
                return true;
        }
    }
    return false;
}
