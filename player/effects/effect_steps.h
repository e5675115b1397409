#pragma once

// The effect codes an area plays and how many steps each takes on an area of a given size.

#include <cstdint>

namespace effect {

constexpr int kShowAtOnce = 0;
constexpr int kLastDrawnCode = 39;
// Random effects draw a display code below kDisplayFamilySize and a clear code below
// kClearFamilySize, afresh each cycle.
constexpr int kDisplayFamilySize = 40;
constexpr int kClearFamilySize = 28;
constexpr int kRandom = 200;
constexpr int kNoClear = 201;
// The continuous moves: the frames are consecutive slices of one long picture, never cleared.
constexpr int kMoveLeftContinuous = 202;
constexpr int kMoveRightContinuous = 203;
constexpr int kMoveUpContinuous = 204;

// 1 for an even n, 0 for an odd one: where an even width or height has no single middle, the
// effects take the pixel left of (or above) it.
constexpr int evenOne(int n)
{
    return n % 2 == 0 ? 1 : 0;
}

// Steps of `code` on a width x height area: 0 for 201 and for a code that draws nothing (above
// 39, other than the continuous moves). 200 must be drawn first.
int stepCount(int code, int width, int height);

// The continuous moves play without a clear; 203 plays the frames from the last to the first.
bool isContinuousMove(int code);
bool playsFramesBackwards(int code);

} // namespace effect
