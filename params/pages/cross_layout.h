#pragma once

// The layout of a cross-shaped screen: three blocks of unit boards stacked vertically, a top
// block, a wider centre block and a bottom block as wide as the top one, top and bottom centred
// over and under the centre. The cross page keeps the six block sizes (in unit boards) in a
// CrossLayout and calls these functions; they keep the layout valid and within the controller
// model's limits and write the screen's size and the three rectangles into its parameters.
//
// Unit sizes below 1 count as 1, so no division is by zero.

#include <QImage>

struct ScreenInfo;

// Section numbers of the six counts, as the edits and up-down controls report them.
constexpr int kCrossTopWidth = 1;
constexpr int kCrossTopHeight = 2;
constexpr int kCrossCentreWidth = 3;
constexpr int kCrossCentreHeight = 4;
constexpr int kCrossBottomWidth = 5;
constexpr int kCrossBottomHeight = 6;

// Side of the square picture of the layout, in pixels.
constexpr int kCrossPictureSide = 230;

// The six block sizes, in unit boards.
struct CrossLayout
{
    int topW = 1;
    int topH = 1;
    int centreW = 3;
    int centreH = 1;
    int bottomW = 1;
    int bottomH = 1;

    bool operator==(const CrossLayout&) const = default;
};

// Pixels of one unit board.
struct CrossUnit
{
    int width = 8;
    int height = 8;
};

// The count of `section` (1..6); nullptr for any other number.
int* CountOfSection(CrossLayout& layout, int section);
// Whether `section` is one of the three widths.
bool IsWidthSection(int section);

// A number typed into a board edit, or into a pixel edit (divided by the unit side); top and
// bottom widths move together. Nothing for an unknown section.
void SetBoardCount(CrossLayout& layout, int section, int boards);
void SetPixelCount(CrossLayout& layout, int section, int pixels, CrossUnit unit);
// An up-down step: the control's delta is subtracted (the upper arrow gives -1, one board more).
void StepCount(CrossLayout& layout, int section, int delta);

// After a change of `section`: repairs the layout, limits it to the model of `params.cardType`
// (width, rows, and the points its memory holds for the colours, halved with an image
// background), then writes `width`, `height` and the twelve rectangle fields of `params`. The
// arithmetic is 64-bit, so no product wraps.
void UpdateLayout(CrossLayout& layout, ScreenInfo& params, CrossUnit unit, int section);

// The counts of the rectangles stored in `params` (fractions of a board dropped), limited to the
// model first, so that a layout from a damaged file or reply comes out whole; then UpdateLayout
// for the centre width.
void LoadParams(CrossLayout& layout, ScreenInfo& params, CrossUnit unit);

// Unit boards and pixels of each block, as the page's totals show them.
struct CrossTotals
{
    int topBoards = 0;
    int centreBoards = 0;
    int bottomBoards = 0;
    int topPixels = 0;
    int centrePixels = 0;
    int bottomPixels = 0;
};
CrossTotals CrossLayoutTotals(const CrossLayout& layout, CrossUnit unit);

// The 230 x 230 picture of the layout written in `params`: every unit board a red rectangle one
// pixel inside its cell on black, the whole scaled to 230 pixels on its longer side and centred.
QImage DrawCrossPicture(const ScreenInfo& params, CrossUnit unit);
