#include "plugin-api/border/border_pattern_catalog.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

constexpr int kPurityCount = 110;
constexpr int kMotleyCount = 74;
constexpr int kTricolorCount = 137;

// Where a range of equally wide patterns starts; a range ends where the next one starts.
struct WidthRange
{
    int firstIndex;
    int width;
};

constexpr WidthRange kPurityWidths[] = {{0, 1},  {10, 2}, {20, 3},  {35, 4},  {46, 5},
                                        {77, 6}, {88, 7}, {100, 8}, {106, 12}};
constexpr WidthRange kMotleyWidths[] = {{0, 1},  {9, 2},  {18, 3}, {27, 4}, {36, 5},
                                        {45, 6}, {55, 7}, {64, 8}, {73, 9}};
constexpr WidthRange kTricolorWidths[] = {{0, 1},  {11, 2},  {36, 3},  {56, 4}, {77, 5},
                                          {92, 6}, {105, 7}, {115, 8}, {125, 9}};

constexpr int kPurityLength = 64;
constexpr int kMotleyLength = 64;
constexpr int kTricolorLength = 32;
// The lengths of the tricolour patterns from kFirstLongTricolor on.
constexpr int kLongTricolorLengths[] = {40, 39, 38, 38, 39, 40, 39, 39, 40, 39, 41, 39};

// Resource numbers. The first pattern of each purity width from 1 to 4, and the first purity and
// motley patterns, keep numbers of their own; the others follow in index order from a first free
// number, so that no two pictures share a number.
struct FixedResource
{
    int index;
    int resource;
};
constexpr FixedResource kPurityResources[] = {{0, 4012},  {1, 619},   {2, 621},  {3, 620},
                                              {10, 4013}, {20, 4014}, {35, 4015}};
constexpr int kPurityFirstFree = 430;
constexpr FixedResource kMotleyResources[] = {{0, 354}, {1, 356}, {2, 357}, {3, 359}, {4, 360}};
constexpr int kMotleyFirstFree = 361;
constexpr int kTricolorFirst = 710;

int widthOf(std::span<const WidthRange> ranges, int index)
{
    const auto next = std::upper_bound(ranges.begin(), ranges.end(), index,
                                       [](int i, const WidthRange& r) { return i < r.firstIndex; });
    return std::prev(next)->width;
}

int resourceOf(std::span<const FixedResource> fixed, int firstFree, int index)
{
    int fixedBelow = 0;
    for (const FixedResource& entry : fixed) {
        if (entry.index == index)
            return entry.resource;
        if (entry.index < index)
            ++fixedBelow;
    }
    return firstFree + index - fixedBelow;
}

} // namespace

int borderPatternCount(int kind)
{
    switch (kind) {
    case kPurityPatterns:
        return kPurityCount;
    case kMotleyPatterns:
        return kMotleyCount;
    case kTricolorPatterns:
        return kTricolorCount;
    default:
        return 0;
    }
}

std::optional<BorderPatternInfo> borderPatternInfo(int kind, int index)
{
    if (index < 0 || index >= borderPatternCount(kind))
        return std::nullopt;
    switch (kind) {
    case kPurityPatterns:
        return BorderPatternInfo{resourceOf(kPurityResources, kPurityFirstFree, index),
                                 widthOf(kPurityWidths, index), kPurityLength};
    case kMotleyPatterns:
        return BorderPatternInfo{resourceOf(kMotleyResources, kMotleyFirstFree, index),
                                 widthOf(kMotleyWidths, index), kMotleyLength};
    default:
        return BorderPatternInfo{kTricolorFirst + index, widthOf(kTricolorWidths, index),
                                 index >= kFirstLongTricolor
                                     ? kLongTricolorLengths[index - kFirstLongTricolor]
                                     : kTricolorLength};
    }
}

QString borderPatternFile(int resource)
{
    return QStringLiteral("patterns/%1.bmp").arg(resource);
}
