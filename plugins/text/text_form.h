#pragma once

// The text editor's rules, without the window: what a chosen effect does to the clear effect and
// the dwell, the checks of the area's rectangle, the vertical stretch steps and the colour lists of
// each screen (the speed and effect lists and the effect codes are plugins/common's). The window
// (text_page.h) shows what these give and writes the results into the area's block.

#include "plugin-api/item/item_params_text.h"
#include "plugins/common/effect_lists.h"
#include "plugins/common/speed_list.h"

#include <QString>
#include <QStringList>

#include <vector>

class LanguageTexts;
struct RegionContext;
struct RegionDisplayInfo;

namespace text {

// The effects of an area as the editor keeps them.
struct EffectChoice
{
    int display = 0;
    int clear = 0;
    int dwell = 0;
};
// What choosing a display effect does: a continuous move clears with nothing and drops the dwell;
// any other effect turns a dwell of 0 into the default dwell. True when the clear effect was
// forced to "no clear".
bool ApplyEffectRules(EffectChoice& effects);
// The continuous move a tick of the "continuous" box starts with when no direction is chosen:
// upwards for multi-line text, else to the left.
int DefaultContinuousEffect(bool multiLine);

// ---- Area rectangle --------------------------------------------------------------------------

struct AreaBounds
{
    int screenWidth = 0;
    int screenHeight = 0;
    int margin = 0; // kept free at every screen edge
    int border = 0; // the area's own border width, 0 when its border is off
};
AreaBounds BoundsOf(const TextItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context);
// The smallest area the text fits in: 2b + 16 wide, 2b + 8 high.
int MinimumWidth(const AreaBounds& bounds);
int MinimumHeight(const AreaBounds& bounds);
bool IsAreaValid(const ItemRect& rect, const AreaBounds& bounds);

// A typed position or size, checked against the stored rectangle. A refused value leaves the
// rectangle as it was (the window shows the stored value again); true when it was taken.
// A new x (y) also narrows the width (height) when the area would reach past the screen.
bool ChangeX(ItemRect& rect, int x, const AreaBounds& bounds);
bool ChangeY(ItemRect& rect, int y, const AreaBounds& bounds);
bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds);
bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds);

// After the border was switched: the rectangle read back, grown to the minimum size of the new
// border when it no longer fits. Returns false when even the minimum does not fit with the
// border, which must then be switched off.
bool FitAreaToBorder(ItemRect& rect, const AreaBounds& bounds);

// A locked area of a program that holds it alone fills the screen less the margin.
ItemRect LockedAreaRect(const AreaBounds& bounds);

// ---- Vertical stretch and position ------------------------------------------------------------

constexpr int kMinimumStretch = -99;
// One click of the stretch spin: a value off the steps of 10 goes to the next step in the click's
// direction, a value on them moves by 10; the lowest result is -90.
int StepStretch(int stretch, bool up);

// ---- Colour lists ----------------------------------------------------------------------------

// The colour keys of the stroke and background lists of a screen; list position = colour index.
QStringList StrokeColourKeys(int colorType);
QStringList BackgroundColourKeys(int colorType);

} // namespace text
