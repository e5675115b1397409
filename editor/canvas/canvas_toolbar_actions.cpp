#include "editor/canvas/canvas_toolbar_actions.h"

#include "model/area/region_geometry.h"
#include "model/project/korbit_doc.h"

namespace {

constexpr int kCrossShapedScreen = 1;

// Closed ranges: two areas that only touch still face each other.
bool rangesMeet(int start1, int length1, int start2, int length2)
{
    return start1 <= start2 + length2 && start2 <= start1 + length1;
}

bool meetVertically(const AreaRect& a, const AreaRect& b)
{
    return rangesMeet(a.y, a.height, b.y, b.height);
}

bool meetHorizontally(const AreaRect& a, const AreaRect& b)
{
    return rangesMeet(a.x, a.width, b.x, b.width);
}

// One side of an area for the align buttons: which other areas face the area on that side, how
// far each is from it, and where the area goes to touch one.
struct Side
{
    bool (*faces)(const AreaRect& other, const AreaRect& self);
    qint64 (*gap)(const AreaRect& other, const AreaRect& self);
    AreaRect (*touch)(const AreaRect& other, AreaRect self);
};

// By direction: left, right, up, down. The gap is measured to the facing edge, so that the
// nearest neighbour is the one in the way and the moved area never lands on another.
constexpr Side kSides[] = {
    {[](const AreaRect& o, const AreaRect& s) { return o.right() <= s.x && meetVertically(o, s); },
     [](const AreaRect& o, const AreaRect& s) { return qint64(s.x) - o.right(); },
     [](const AreaRect& o, AreaRect s) {
         s.x = o.right();
         return s;
     }},
    {[](const AreaRect& o, const AreaRect& s) { return o.x >= s.right() && meetVertically(o, s); },
     [](const AreaRect& o, const AreaRect& s) { return qint64(o.x) - s.right(); },
     [](const AreaRect& o, AreaRect s) {
         s.x = o.x - s.width;
         return s;
     }},
    {[](const AreaRect& o, const AreaRect& s) {
         return o.bottom() <= s.y && meetHorizontally(o, s);
     },
     [](const AreaRect& o, const AreaRect& s) { return qint64(s.y) - o.bottom(); },
     [](const AreaRect& o, AreaRect s) {
         s.y = o.bottom();
         return s;
     }},
    {[](const AreaRect& o, const AreaRect& s) {
         return o.y >= s.bottom() && meetHorizontally(o, s);
     },
     [](const AreaRect& o, const AreaRect& s) { return qint64(o.y) - s.bottom(); },
     [](const AreaRect& o, AreaRect s) {
         s.y = o.y - s.height;
         return s;
     }},
};

// The area moved against the nearest other area of its program on the side of `direction`
// (0 to 3); the first in program order wins a tie. Nothing when no area faces it there.
std::optional<AreaRect> againstNeighbour(const CRegion& area, int direction)
{
    if (direction < kAlignLeft || direction > kAlignDown)
        return std::nullopt;
    const Side& side = kSides[direction];
    const AreaRect self = area.GetRect();
    std::optional<AreaRect> nearest;
    for (const auto& candidate : area.program()->areas()) {
        if (candidate.get() == &area)
            continue;
        const AreaRect rect = candidate->GetRect();
        if (side.faces(rect, self) && (!nearest || side.gap(rect, self) < side.gap(*nearest, self)))
            nearest = rect;
    }
    if (!nearest)
        return std::nullopt;
    return side.touch(*nearest, self);
}

// The area against the screen's edge on the side of `direction`, or filling the screen, inside
// the program's border. Nothing when the border leaves no room to fill.
std::optional<AreaRect> againstScreenEdge(CRegion& area, int direction)
{
    const CProgram& program = *area.program();
    const CScreen& screen = *program.screen();
    const qint64 zoom = area.display().nZoom;
    const qint64 b = qint64(program.GetBorderWidth()) * zoom;
    const qint64 width = screen.width * zoom;
    const qint64 height = screen.height * zoom;
    AreaRect rect = area.GetRect();
    switch (direction) {
    case kAlignLeft:
        rect.x = clampToInt(b);
        break;
    case kAlignRight:
        rect.x = clampToInt(width - rect.width - b);
        break;
    case kAlignUp:
        rect.y = clampToInt(b);
        break;
    case kAlignDown:
        rect.y = clampToInt(height - rect.height - b);
        break;
    case kAlignMaximise:
        if (width - 2 * b <= 0 || height - 2 * b <= 0)
            return std::nullopt;
        rect = {clampToInt(b), clampToInt(b), clampToInt(width - 2 * b),
                clampToInt(height - 2 * b)};
        break;
    default:
        return std::nullopt;
    }
    return rect;
}

} // namespace

CRegion* SelectedArea(const CKorbitDoc& document, const ItemIndex& selection)
{
    if (selection.GetLevel() != 2)
        return nullptr;
    return document.GetArea(selection.screen, selection.program, selection.area);
}

bool ZoomScreen(CKorbitDoc& document, const ItemIndex& selection, bool in)
{
    CScreen* screen = document.GetScreen(selection.screen);
    return screen && screen->StepZoom(in);
}

bool AlignArea(CKorbitDoc& document, const ItemIndex& selection, int direction)
{
    CRegion* area = SelectedArea(document, selection);
    if (!area || area->program()->screen()->m_ScreenType == kCrossShapedScreen)
        return false;
    std::optional<AreaRect> target;
    if (direction != kAlignMaximise)
        target = againstNeighbour(*area, direction);
    if (!target)
        target = againstScreenEdge(*area, direction);
    if (!target || *target == area->GetRect())
        return false;
    area->SetRect(target->x, target->y, target->width, target->height);
    return true;
}

std::optional<PageShown> NextPage(CKorbitDoc& document, const ItemIndex& selection)
{
    CRegion* area = SelectedArea(document, selection);
    if (!area)
        return std::nullopt;
    const int count = area->GetPageCount();
    if (count <= 1)
        return std::nullopt;
    int page = area->GetCurrentPage() + 1;
    // A stored page outside 1..count (a damaged file) starts again at the first.
    if (page > count || page < 1)
        page = 1;
    area->SetCurrentPage(page);
    area->SetPageCount(count);
    return PageShown{page, count};
}

std::optional<PageShown> PreviousPage(CKorbitDoc& document, const ItemIndex& selection)
{
    CRegion* area = SelectedArea(document, selection);
    if (!area)
        return std::nullopt;
    const int count = area->GetPageCount();
    if (count <= 0)
        return std::nullopt;
    int page = area->GetCurrentPage() - 1;
    // From the first page, or from a stored page beyond the last, to the last.
    if (page < 1 || page > count)
        page = count;
    area->SetCurrentPage(page);
    area->SetPageCount(count);
    return PageShown{page, count};
}
