#pragma once

// The multi-colour text editor's rules, without the window: the colour lists a screen's colour
// type offers, the font sizes, the speed a stored value shows, the checks of a typed rectangle,
// frame count, dwell and play count, the colour thresholds' packing, and what the controls show of
// an area and store back into it. The window (colour_text_page.h) shows what these give.

#include "plugin-api/item/item_params_colortext.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

struct RegionContext;
struct RegionDisplayInfo;

namespace colour_text {

// ---- Colour lists ------------------------------------------------------------------------------

// One entry of a colour list: its language key and the colour the controller shows (0xRRGGBB).
// The controller's "Orange" is red and blue together.
struct ColourChoice
{
    const char16_t* key = u"";
    QRgb rgb = 0;
};

// The stroke, text and text background lists of a screen of colour type `colorType` (0 one
// colour, 1 two colours, 2 full colour).
struct ColourLists
{
    std::vector<ColourChoice> stroke;
    std::vector<ColourChoice> text;
    std::vector<ColourChoice> textBackground;
};
ColourLists ColourListsFor(int colorType);
// The colour filter's list: black and red, then green and yellow, then the full-colour four.
std::vector<ColourChoice> FilterColoursFor(int colorType);
// A screen of one colour has nothing to stroke with.
bool OffersStroke(int colorType);

// The entry a refilled list of `count` entries selects: the previous one while it is still in
// the list, else the first, or the last for a list that starts on its last entry.
int KeptSelection(int previous, int count, bool lastByDefault);
// The first entry showing `rgb`; -1 when none does.
int ColourIndexOf(const std::vector<ColourChoice>& list, QRgb rgb);

// ---- Text format -------------------------------------------------------------------------------

// The font sizes in points: 5 to 99 by 1, then 100 to 300 by 10.
const std::vector<int>& FontSizeChoices();
// A new text is written in 20 points, red on black; in an area too low for 20 points, in the
// largest size whose characters fit its height (NewTextPoints).
constexpr int kDefaultPoints = 20;
constexpr QRgb kDefaultTextColour = 0xFF0000;
constexpr QRgb kDefaultTextBackground = 0x000000;
// The face a new text starts in: "Arial" when the font list has it, else the program's own LED
// face, so that what a new text looks like never depends on the machine's first font.
QString DefaultFace(const QStringList& families);
// The size a new text in `face` starts in, in an area whose inside is `innerHeight` dots high:
// kDefaultPoints, or the largest size of FontSizeChoices() below it whose characters, letters with
// ascenders and descenders, are drawn no higher than that; the smallest size when none is.
int NewTextPoints(const QString& face, int innerHeight);

// ---- Effect and speed --------------------------------------------------------------------------

// The entry of the speed list (SpeedChoices()) a stored speed selects: above 100 down to a
// multiple of 20, 11 to 100 down to a multiple of 5, 2 to 10 as it is, 1 and below as 15, past
// the last entry the last.
int SpeedListIndex(int speed);

// ---- Area rectangle ----------------------------------------------------------------------------

struct AreaBounds
{
    int screenWidth = 0;
    int screenHeight = 0;
    int programBorder = 0; // kept free at the screen's edges
};
AreaBounds BoundsOf(const RegionDisplayInfo& display, const RegionContext& context);

constexpr int kMinAreaWidth = 16;
constexpr int kMinAreaHeight = 8;

// A typed position, checked with the size its field shows (`shownWidth`, `shownHeight`): taken
// when it is not negative and the area with the program border twice still fits; the size then
// shrinks to what is left of the screen. A refused value leaves the rectangle as it was; true
// when it was taken.
bool ChangeX(ItemRect& rect, int x, int shownWidth, const AreaBounds& bounds);
bool ChangeY(ItemRect& rect, int y, int shownHeight, const AreaBounds& bounds);
// A typed size: at least 16 wide (8 high) and no further than the screen less the program border
// from the area's position.
bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds);
bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds);
// A screen of fixed layout with the program border on: the area fills the screen inside the
// border. True when the rectangle was set so (the rectangle's fields and the border check are
// then not the user's to change).
bool PinToScreen(ItemRect& rect, const RegionDisplayInfo& display, const RegionContext& context);

// ---- Typed numbers -----------------------------------------------------------------------------

// The number a field holds: its leading decimal digits, 0 without any.
int NumberOfText(const QString& text);
// A frame count: none for a negative value (the field shows the stored count again).
std::optional<int> PagesOfText(const QString& text);
// A dwell of 0 or less is 0.
int DelayOfText(const QString& text);
// A play count below 1 is 1, above 65535 is 65535.
int PlayTimesOfText(const QString& text);
constexpr int kMaxPlayTimes = 65535;

// ---- Colour thresholds -------------------------------------------------------------------------

// Red in bits 16-23, green 8-15, blue 0-7, each 0..255.
int PackThresholds(const std::array<int, 3>& redGreenBlue);
std::array<int, 3> UnpackThresholds(int packed);

// ---- The controls and the area -----------------------------------------------------------------

// What the controls show of an area (all but its text and border pattern) and store back.
struct EditorControls
{
    int pages = 0;
    int delay = 0;
    int playTimes = 1;
    bool enablePlayTimes = false;
    bool hollow = false;
    bool stroke = false;
    int strokeColour = 0; // list entry
    bool border = false;
    int effect = 0; // list entry
    int speed = 15; // the value the speed list shows
    bool background = false;
    std::array<int, 3> thresholds = {};
    bool filterOn = false;
    int filterIndex = 0; // list entry, kept while the filter is off
};

// A stroke colour past the `strokeCount` entries of the screen's stroke list is set back to the
// first entry in the area.
void HoldStrokeColour(ColorTextItemParams& params, int strokeCount);
// The area as the controls show it; the stroke colour held to the list first.
EditorControls ShownControls(ColorTextItemParams& params, int strokeCount);
// Writes the controls into the area. The effect is written only when it is past the first entry:
// choosing the first one stores it at once through the list's own handler.
void StoreControls(const EditorControls& controls, ColorTextItemParams& params);

// The area's text replaced by `rtf` (a copy on the plug-in's heap; none for no bytes).
void ReplaceContent(ColorTextItemParams& params, const QByteArray& rtf);

} // namespace colour_text
