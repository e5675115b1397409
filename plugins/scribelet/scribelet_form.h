#pragma once

// The text editor's rules, without the window: the speed lists, the effect lists from the language
// texts, what a chosen effect does to the clear effect and the dwell, the checks of the area's
// rectangle, the vertical stretch steps and the colour lists of each screen. The window
// (scribelet_editor.h) shows what these give and writes the results into the area's block.

#include "player/effect_steps.h"
#include "plugin-api/item_params_text.h"

#include <QString>
#include <QStringList>

#include <vector>

class LanguageTexts;
struct RegionContext;
struct RegionDisplayInfo;

namespace scribelet {

// Effect codes with a meaning of their own in the editor, under the editor's names.
constexpr int kStillDisplay = effect::kShowAtOnce;
constexpr int kRandomEffect = effect::kRandom;
constexpr int kNoClear = effect::kNoClear;
constexpr int kContinuousLeft = effect::kMoveLeftContinuous;
constexpr int kContinuousRight = effect::kMoveRightContinuous;
constexpr int kContinuousUp = effect::kMoveUpContinuous;
// A continuous move drops its dwell; any other display effect gets this one instead of none.
constexpr int kDefaultDwell_s = 3;

bool IsContinuousEffect(int displayEffect);

// ---- Speeds ----------------------------------------------------------------------------------

// The values of the speed lists: 1 to 10 by 1, on to 100 by 5, on to 200 by 20.
const std::vector<int>& SpeedChoices();
// The list texts: the values, the first and the last marked with the "Fastest" and "Slowest"
// texts.
QStringList SpeedTexts(const LanguageTexts& texts);
// The entry a stored speed selects: above 100 rounded down to a multiple of 20, 11 to 100 down to
// a multiple of 5; below 1 the entry "15"; above 200 the last entry.
int SpeedEntryIndex(int speed);
// The speed a list text stands for ("1(Fastest)" is 1); 0 when it holds no number.
int SpeedOfText(const QString& text);

// ---- Effect lists ----------------------------------------------------------------------------

struct EffectList
{
    std::vector<int> codes; // by list position
    QStringList names;

    // The list position of a code; -1 when the list has none.
    int indexOf(int code) const;
};
// The display list: the "DisplayEffects" entries whose id is a code from 0 to 200; the clear
// list: the "ClearEffects" entries whose id is a code. Both ordered by code (stable), so that a
// language file lists its names in any order. Entries whose id is no number (the headings of the
// effect picker) are not effects and stay out.
EffectList DisplayEffectList(const LanguageTexts& texts);
EffectList ClearEffectList(const LanguageTexts& texts);
// The display effect's own name (used as the caption of the still, random and continuous
// choices); the code as text when the language has none.
QString DisplayEffectName(const LanguageTexts& texts, int code);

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

} // namespace scribelet
