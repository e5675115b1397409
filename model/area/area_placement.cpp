#include "model/area/area_placement.h"

#include "model/area/region.h"
#include "model/area/region_geometry.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "plugin-api/item/area_kind.h"

#include <algorithm>
#include <vector>

namespace {

// A screen wider or higher than this many view pixels is not scanned (the screen image holds
// the size in two bytes, and the largest zoom is 3).
constexpr qint64 kMaxScannedSide = 3 * 65535;
// A free place must leave more than this many view pixels in width and depth.
constexpr int kMinFreeSide = 7;
// A program without areas on a screen up to this size in view pixels gets the whole inner
// rectangle.
constexpr int kSmallScreenWidth = 64;
constexpr int kSmallScreenHeight = 32;

// What the default content of each kind needs, at the faces a new area starts with: the hours
// and minutes in 12-dot glyphs; a dial whose hands stand apart; a count of days and hours with
// its unit words in any language; the sample reading and its unit sign; a line of 12-dot text; the
// lunar date of a leap month, five glyphs.
constexpr NewAreaSize kDigitalClockSize{48, 16};
constexpr NewAreaSize kAnalogClockSize{32, 32, true};
constexpr NewAreaSize kCountSize{96, 16};
constexpr NewAreaSize kTemperatureSize{32, 16};
constexpr NewAreaSize kColourTextSize{32, 16};
constexpr NewAreaSize kCalendarSize{80, 16};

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

bool proposeOnCrossShape(const CScreen& screen, const CProgram& program, AreaRect& rect)
{
    const int zoom = screen.zoom;
    if (program.nProgramFlag == 1) {
        rect = inViewPixels({rect.x, rect.y, rect.width, rect.height}, zoom);
        return true;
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
            return true;
        }
    }
    return false;
}

bool insideAnyArea(const RegionList& areas, int x, int y)
{
    return std::any_of(areas.begin(), areas.end(),
                       [x, y](const auto& area) { return area->GetRect().contains(x, y); });
}

// The left edges (or, with `vertical`, the top edges) where a new area may start: the inner
// edge and every area's far edge inside [first, last), in order.
std::vector<int> cornerLines(const RegionList& areas, int first, int last, bool vertical)
{
    std::vector<int> lines{first};
    for (const auto& area : areas) {
        const AreaRect r = area->GetRect();
        const int edge = vertical ? r.bottom() : r.right();
        if (edge > first && edge < last)
            lines.push_back(edge);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The largest rectangle from the free point (x, y), within `limit` (its width and height), that
// overlaps no area: first as deep as the areas below the point allow, then as wide as the areas
// beside those rows allow. An area that still met it would start left of x, so cover the column
// of x below the point, which the depth excludes.
AreaRect freeRectFrom(const RegionList& areas, int x, int y, AreaRect limit)
{
    AreaRect free{x, y, limit.width, limit.height};
    for (const auto& area : areas) {
        const AreaRect r = area->GetRect();
        if (r.x <= x && x < r.right() && r.y > y)
            free.height = std::min(free.height, r.y - y);
    }
    for (const auto& area : areas) {
        const AreaRect r = area->GetRect();
        if (r.x > x && r.y < free.bottom() && r.bottom() > y)
            free.width = std::min(free.width, r.x - x);
    }
    return free;
}

bool proposeOnRectangle(const CScreen& screen, const CProgram& program, int kind, AreaRect& rect)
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
    const RegionList& areas = program.areas();
    if (W <= kSmallScreenWidth && H <= kSmallScreenHeight && areas.empty()) {
        rect = {m, m, W - 2 * m, H - 2 * m};
        return true;
    }
    // A screen smaller than the kind's content still takes it, as large as the screen allows.
    const NewAreaSize content = NewAreaSizeOf(kind);
    const int smallestWidth =
        std::max(kMinFreeSide + 1, std::min(content.width * int(zoom), W - 2 * m));
    const int smallestHeight =
        std::max(kMinFreeSide + 1, std::min(content.height * int(zoom), H - 2 * m));
    const int largestWidth = std::max((W - 2 * m) / 2, smallestWidth);
    const int largestHeight = std::max((H - 2 * m) / 2, smallestHeight);
    for (const int y : cornerLines(areas, m, H - m, true)) {
        for (const int x : cornerLines(areas, m, W - m, false)) {
            if (insideAnyArea(areas, x, y))
                continue;
            const AreaRect limit{x, y, std::min(largestWidth, W - m - x),
                                 std::min(largestHeight, H - m - y)};
            AreaRect free = freeRectFrom(areas, x, y, limit);
            if (content.square)
                free.width = free.height = std::min(free.width, free.height);
            if (free.width >= smallestWidth && free.height >= smallestHeight) {
                rect = free;
                return true;
            }
        }
    }
    return false;
}

} // namespace

NewAreaSize NewAreaSizeOf(int kind)
{
    switch (kind) {
    case kDigitalClockArea:
        return kDigitalClockSize;
    case kAnalogClockArea:
        return kAnalogClockSize;
    case kCountArea:
        return kCountSize;
    case kTemperatureArea:
    case kTempHumidityArea:
        return kTemperatureSize;
    case kColorTextArea:
        return kColourTextSize;
    case kCalendarArea:
        return kCalendarSize;
    default:
        return {};
    }
}

bool ProposeNewAreaRect(const CScreen& screen, const CProgram& program, int kind, AreaRect& rect)
{
    if (screen.zoom < 1 || screen.zoom > 3)
        return false;
    if (screen.screenType == 1)
        return proposeOnCrossShape(screen, program, rect);
    return proposeOnRectangle(screen, program, kind, rect);
}
