#pragma once

// What the canvas toolbar does to the document, as free functions on the document and the program
// tree's selection, so that a test drives them without a window. The toolbar (canvas_toolbar.h)
// calls them and then tells the view what to redraw. Each one that lacks its screen, program or
// area does nothing and says so in its result; none shows a message.
//
// Rectangles are compared in view pixels (LED dots times the zoom), as CRegion::GetRect gives them.

#include "model/project/item_index.h"

#include <optional>

class CProjectDocument;
class CRegion;

// The directions of the align buttons.
enum AlignDirection {
    kAlignLeft = 0,
    kAlignRight = 1,
    kAlignUp = 2,
    kAlignDown = 3,
    kAlignMaximise = 4,
};

// A page of an area's item and how many it has, as the page display shows them.
struct PageShown
{
    int page = 0;
    int count = 0;
    bool operator==(const PageShown&) const = default;
};

// The area that `selection` names when it is an area; null otherwise.
CRegion* SelectedArea(const CProjectDocument& document, const ItemIndex& selection);

// One zoom step of the selection's screen (1 to 3); true when the zoom changed, so that the
// canvas takes the screen's new size. False without a screen or at the limit.
bool ZoomScreen(CProjectDocument& document, const ItemIndex& selection, bool in);

// Moves the selected area for `direction`: against the nearest other area of its program on that
// side whose extent on the other axis overlaps or touches the area's, or, without one (and always
// for kAlignMaximise), against the screen's edge inside the program's border. The new rectangle
// is stored through CRegion::SetRect, which tells the area's item editor. True when the area
// moved or changed size, so that the canvas is redrawn. Nothing (false) without a selected area,
// on a cross-shaped screen, or for a direction that is none of the five.
bool AlignArea(CProjectDocument& document, const ItemIndex& selection, int direction);

// The selected area's next page, wrapping from the last to the first, stored in the area.
// Nothing without an area or when it has fewer than two pages.
std::optional<PageShown> NextPage(CProjectDocument& document, const ItemIndex& selection);
// The previous page, wrapping from the first to the last, stored in the area. Nothing without an
// area or when it has no page at all.
std::optional<PageShown> PreviousPage(CProjectDocument& document, const ItemIndex& selection);
