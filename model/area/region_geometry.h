#pragma once

// Where an area may lie on its screen: inside the program's border margin, and on a cross-shaped
// screen inside its top, centre or down part. Rectangles are in LED dots; b is the program's
// border width.
//
// A cross-shaped screen is the centre part (full width) with a narrower top part above and a down
// part below. Its four corners are dead: top-left, top-right, down-left and down-right, each
// widened by b towards the visible parts.

#include "model/area/area_rect.h"

#include <QtGlobal>

struct ScreenInfo;

// A 64-bit coordinate cut to the int range (damaged files may hold any sizes).
int clampToInt(qint64 value);

// No area is ever smaller than one dot. Along an axis whose border margins (`margins` dots
// together) leave no dot of a screen `screenSize` dots long, the area takes the first dot of the
// axis (position 0, size 1) and the log says that the border leaves it no room. False, changing
// nothing, when there is room.
bool takeFirstDotWithoutRoom(qint64& position, qint64& size, qint64 screenSize, qint64 margins);

// Keeps the rectangle b away from every edge of a W x H screen, narrowing it when it is wider
// (or higher) than the screen less both margins; true when it changed.
bool keepInsideMargin(AreaRect& rect, int screenWidth, int screenHeight, int b);

// The whole W x H screen less a margin of b on every side (one dot along an axis it leaves no
// room on, as takeFirstDotWithoutRoom).
AreaRect insideMargin(int screenWidth, int screenHeight, int b);

// The normalisation of a cross-shaped screen: an area that reaches into a dead corner by no more
// than b is nudged out of the first corner it meets; one that still reaches into a corner becomes
// a whole part (the top part when it started in the top rows, else the centre part when its top
// lies above the down part, else the down part). True when the rectangle changed.
bool keepOffDeadCorners(AreaRect& rect, const ScreenInfo& screen, int b);

// True when the rectangle reaches into a dead corner of the cross-shaped screen.
bool touchesDeadCorner(const AreaRect& rect, const ScreenInfo& screen, int b);

// The centre part less b on every side.
AreaRect crossCentrePart(const ScreenInfo& screen, int b);
