#include "model/area/area_placement.h"

#include "model/area/area_search.h"
#include "model/area/region_geometry.h"
#include "model/project/screen.h"

#include <algorithm>

namespace {

// A screen wider or higher than this many view pixels is not scanned (the screen image holds
// the size in two bytes, and the largest zoom is 3).
constexpr qint64 kMaxScannedSide = 3 * 65535;
// A free place must leave more than this many view pixels in width and depth.
constexpr int kMinFreeSide = 7;
// Screens up to this size in view pixels get the whole inner rectangle.
constexpr int kSmallScreenWidth = 64;
constexpr int kSmallScreenHeight = 32;

struct WideRect
{
    qint64 x, y, width, height;
};

AreaRect inViewPixels(const WideRect& dots, qint64 zoom)
{
    return {clampToInt(dots.x * zoom), clampToInt(dots.y * zoom), clampToInt(dots.width * zoom),
            clampToInt(dots.height * zoom)};
}

bool intersectsAnyArea(const CProgram& program, int firstArea, const WideRect& part, int zoom)
{
    const AreaRect partRect{clampToInt(part.x), clampToInt(part.y), clampToInt(part.width),
                            clampToInt(part.height)};
    for (int i = firstArea; i < program.GetAreaCount(); ++i) {
        const AreaRect view = program.GetArea(i)->GetRect();
        const AreaRect dots{view.x / zoom, view.y / zoom, view.width / zoom, view.height / zoom};
        if (dots.intersects(partRect))
            return true;
    }
    return false;
}

void proposeOnCrossShape(const CScreen& screen, const CProgram& program, AreaRect& rect)
{
    const int zoom = screen.zoom;
    if (program.nProgramFlag == 1) {
        rect = inViewPixels({rect.x, rect.y, rect.width, rect.height}, zoom);
        return;
    }
    const qint64 b = program.GetBorderWidth();
    const WideRect top{qint64(screen.crossTopX) + b, qint64(screen.crossTopY) + b,
                       qint64(screen.crossTopWidth) - 2 * b, screen.crossTopHeight};
    const WideRect centre{qint64(screen.crossCenterX) + b, qint64(screen.crossCenterY) + b,
                          qint64(screen.crossCenterWidth) - 2 * b,
                          qint64(screen.crossCenterHeight) - 2 * b};
    const WideRect down{qint64(screen.crossBottomX) + b, qint64(screen.crossBottomY) - b,
                        qint64(screen.crossBottomWidth) - 2 * b, screen.crossBottomHeight};
    const int firstArea = std::max(rect.y, 0);
    for (const WideRect& part : {top, centre, down}) {
        if (!intersectsAnyArea(program, firstArea, part, zoom)) {
            rect = inViewPixels(part, zoom);
            return;
        }
    }
    rect = inViewPixels(centre, zoom);
}

CRegion* areaAt(const RegionList& areas, int x, int y)
{
    for (const auto& area : areas) {
        if (area->GetRect().contains(x, y))
            return area.get();
    }
    return nullptr;
}

bool proposeOnRectangle(const CScreen& screen, const CProgram& program, AreaRect& rect)
{
    const qint64 zoom = screen.zoom;
    const qint64 wideW = screen.width * zoom;
    const qint64 wideH = screen.height * zoom;
    if (wideW > kMaxScannedSide || wideH > kMaxScannedSide)
        return false;
    const int W = int(wideW);
    const int H = int(wideH);
    // A damaged file may hold any border width; within the scanned range the sums stay in int.
    const int m = int(std::clamp<qint64>(program.GetBorderWidth() * zoom, 0, kMaxScannedSide));
    if (W <= kSmallScreenWidth && H <= kSmallScreenHeight) {
        rect = {m, m, W - 2 * m, H - 2 * m};
        return true;
    }
    const int halfWidth = (W - 2 * m) / 2;
    const int halfHeight = (H - 2 * m) / 2;
    const RegionList& areas = program.areas();
    for (int y = m; y < H; ++y) {
        int x = m;
        while (x < W) {
            if (const CRegion* inside = areaAt(areas, x, y)) {
                x = inside->GetRect().right(); // skip the area; its right edge is free again
                continue;
            }
            int width = halfWidth;
            const CRegion* right = FindAreaRightOfPoint(areas, x, y);
            width = std::min(width, right ? right->GetRect().x - x : W - x - m);
            int height = halfHeight;
            int depth = 0;
            if (const CRegion* below = FindAreaBelowPoint(areas, x, y, width)) {
                depth = below->GetRect().y - y;
            } else {
                depth = H - y;
                height = std::min(height, depth);
            }
            if (width > kMinFreeSide && depth > kMinFreeSide) {
                rect = {x, y, width, height};
                return true;
            }
            ++x;
        }
    }
    return false;
}

} // namespace

bool ProposeNewAreaRect(const CScreen& screen, const CProgram& program, AreaRect& rect)
{
    if (screen.zoom < 1 || screen.zoom > 3)
        return false;
    if (screen.screenType == 1) {
        proposeOnCrossShape(screen, program, rect);
        return true;
    }
    return proposeOnRectangle(screen, program, rect);
}
