#include "editor/canvas/canvas_toolbar_actions.h"

#include "editor/canvas/area_neighbours.h"

#include "model/area/region_geometry.h"
#include "model/project/project_document.h"

namespace {

constexpr int kCrossShapedScreen = 1;

// The area moved to touch its nearest neighbour on the side of `direction` (0 to 3). Nothing
// when no area faces it there.
std::optional<AreaRect> againstNeighbour(const CRegion& area, int direction)
{
    const std::optional<AreaRect> neighbour = NearestNeighbour(area, NeighbourSide(direction));
    if (!neighbour)
        return std::nullopt;
    AreaRect moved = area.GetRect();
    switch (NeighbourSide(direction)) {
    case NeighbourSide::Left:
        moved.x = neighbour->right();
        break;
    case NeighbourSide::Right:
        moved.x = neighbour->x - moved.width;
        break;
    case NeighbourSide::Above:
        moved.y = neighbour->bottom();
        break;
    case NeighbourSide::Below:
        moved.y = neighbour->y - moved.height;
        break;
    }
    return moved;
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

CRegion* SelectedArea(const CProjectDocument& document, const ItemIndex& selection)
{
    if (selection.GetLevel() != 2)
        return nullptr;
    return document.GetArea(selection.screen, selection.program, selection.area);
}

bool ZoomScreen(CProjectDocument& document, const ItemIndex& selection, bool in)
{
    CScreen* screen = document.GetScreen(selection.screen);
    return screen && screen->StepZoom(in);
}

bool AlignArea(CProjectDocument& document, const ItemIndex& selection, int direction)
{
    CRegion* area = SelectedArea(document, selection);
    if (!area || area->program()->screen()->screenType == kCrossShapedScreen)
        return false;
    std::optional<AreaRect> target;
    if (direction >= kAlignLeft && direction <= kAlignDown)
        target = againstNeighbour(*area, direction);
    if (!target)
        target = againstScreenEdge(*area, direction);
    if (!target || *target == area->GetRect())
        return false;
    area->SetRect(target->x, target->y, target->width, target->height);
    return true;
}

std::optional<PageShown> NextPage(CProjectDocument& document, const ItemIndex& selection)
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

std::optional<PageShown> PreviousPage(CProjectDocument& document, const ItemIndex& selection)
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
