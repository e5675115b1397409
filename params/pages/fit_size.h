#pragma once

// FitSize: the basic page's size fit. It keeps a screen's size within its controller model's limits
// (width, height, and points for the colour count, halved when an image background is allowed) and
// makes it a whole number of unit boards, at least 16 wide and 8 high. The arithmetic is unsigned
// 32-bit as the controller's tools have always done it: a negative width reads as a very large one
// and becomes the model's largest width.

#include <QString>

struct ScreenInfo;

// What the page shows after a fit (controls 1027, 1028, 1330, 1331, 1267, 1269).
struct FitSizeDisplay
{
    int width = 0;  // pixels
    int height = 0; // pixels
    int across = 0; // unit boards across
    int down = 0;   // unit boards down
    int boards = 0; // unit boards in all
    int points = 0; // pixels in all
};

// Refits `width` and `height` of `params` to its `cardType`, `color` and `backgroundImageAllowed`
// and to unit boards of `unitWidth` x `unitHeight` pixels, and returns what the page shows. A unit
// side below 1 counts as 1, so that the fit always ends.
FitSizeDisplay FitSize(ScreenInfo& params, int unitWidth, int unitHeight);

// The six numbers as "width W height H across A down D boards N points P".
QString describeFitSize(const FitSizeDisplay& display);
