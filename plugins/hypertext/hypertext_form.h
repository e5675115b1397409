#pragma once

// The hypertext editor's rules, without the window: what the controls show of a page and what
// they store back, what a chosen effect does to the dwell and the clear effect button, the
// continuous-move choice, the dwell edit's range, the checks of the area's rectangle, selecting a
// page and adding one. The window (hypertext_page.h) shows what these give.

#include "plugin-api/item/item_params_hypertext.h"
#include "plugins/common/effect_lists.h"

#include <QString>

#include <optional>

struct RegionContext;
struct RegionDisplayInfo;

namespace hypertext {

// The controller keeps a page's dwell in one byte.
constexpr int kMaxDwell_s = 255;

// ---- One page in the controls ------------------------------------------------------------------

// What the controls show of a page and store back into it.
struct PageControls
{
    QString path;
    int speed = 0; // ms per step, as the speed list shows it
    int clearSpeed = 0;
    int dwell = 0; // seconds
    int displayEffect = kStillDisplay;
    int clearEffect = kNoClear;
};

// The page as the controls show it: its speeds as the speed lists select them (37 shows as 35, none
// as 15), the same whether the item is loaded or the page is selected later.
PageControls ShownControls(const HyperTextPage& page);
// Writes the controls into the page: path, speeds, dwell (within 0..kMaxDwell_s) and effects.
void StoreControls(const PageControls& controls, HyperTextPage& page);

// The dwell typed into its edit: none or below 0 is 0, above kMaxDwell_s is kMaxDwell_s.
int DwellOfText(const QString& text);

// The still-display box is ticked for display 0 with clear 201, the random box for 200 with 200.
bool IsStillDisplay(int displayEffect, int clearEffect);
bool IsRandomDisplay(int displayEffect, int clearEffect);

// What a chosen effect does: a continuous move drops the dwell; any other effect turns a dwell of 0
// into the default dwell. Returns whether the clear effect can be chosen (not for a continuous
// move).
bool ApplyEffectChosen(PageControls& controls);

// ---- Continuous move ---------------------------------------------------------------------------

enum class MoveDirection { Left, Right, Up };
// The display effect of a continuous move in `direction`.
int ContinuousEffectOf(MoveDirection direction);
// The direction a display effect shows in the radios: 202 left, 203 right, any other up.
MoveDirection DirectionOf(int displayEffect);
// "End to end" only goes with a continuous move to the left.
bool AllowsEndToEnd(int displayEffect);

// ---- Page list ---------------------------------------------------------------------------------

// The editor's view of the bound block: the page whose values the controls show (-1 none).
struct PageSelection
{
    HyperTextItemParams* params = nullptr;
    int shownPage = -1;
};

// Selecting page `index`: the controls are stored into the page shown before, then `index`
// becomes the current page and its controls are returned. None for an index outside the pages.
std::optional<PageControls> SelectPage(PageSelection& selection, const PageControls& shown,
                                       int index);

// Before a page is added, the controls are stored into the page they show (not the last one, which
// would take over the shown page's values); then the page is appended and shown. On success the
// new page's controls; on refusal the language key of the message, and the block is unchanged but
// for the stored controls.
struct AddResult
{
    std::optional<PageControls> added;
    QString refusalKey;
};
AddResult AddPage(PageSelection& selection, const PageControls& shown, const QString& path);

// Pages of the picture kinds offer the colour filter; rich-text pages do not.
bool OffersColourFilter(const QString& path);

// ---- Area rectangle ----------------------------------------------------------------------------

struct AreaBounds
{
    int screenWidth = 0;
    int screenHeight = 0;
    int margin = 0; // kept free at the screen's edges
    int border = 0; // the area's own border width, 0 when its border is off
};
AreaBounds BoundsOf(const HyperTextItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context);

// A typed position or size, checked against the stored rectangle. A refused value leaves the
// rectangle as it was (the window shows the stored value again); true when it was taken. A new x
// (y) is taken when the area with the margin twice still fits, and narrows nothing else; a size
// must leave 16 LEDs inside the border.
bool ChangeX(ItemRect& rect, int x, const AreaBounds& bounds);
bool ChangeY(ItemRect& rect, int y, const AreaBounds& bounds);
bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds);
bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds);

// After the border was switched: the rectangle read back, raised to at least 16 x 8, kept when it
// lies inside the screen less the margin and leaves 16 x 8 inside the border, else set to that
// minimum. False when even the minimum does not fit with the border, which must then be switched
// off.
bool FitAreaToBorder(ItemRect& rect, const AreaBounds& bounds);

} // namespace hypertext
