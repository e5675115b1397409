#include "player/effects/effect_steps.h"

namespace effect {

namespace {

int halfUp(int n)
{
    return (n + 1) / 2;
}

// The staircases cover all rows or columns of a line count below 8 within 8 steps.
int staircaseSteps(int lines)
{
    return lines < 8 ? 8 : (lines - 8) / 8 + 8;
}

} // namespace

int stepCount(int code, int width, int height)
{
    const int w = width;
    const int h = height;
    switch (code) {
    case 0:
        return 1;
    case 1:
    case 2:
    case 5:
    case 6:
    case 21:
    case kMoveLeftContinuous:
    case kMoveRightContinuous:
        return w;
    case 3:
    case 4:
    case 7:
    case 8:
    case 36:
    case 37:
    case kMoveUpContinuous:
        return h;
    case 9:
    case 10:
    case 38:
        return halfUp(h);
    case 11:
    case 12:
        return halfUp(w);
    case 13:
    case 14:
        return 8;
    case 15:
    case 16:
        return w + h - 1;
    case 17:
    case 18:
        return w / 2 + h - evenOne(w);
    case 19:
    case 20:
        return w + h - 2 + w % 2;
    case 22:
    case 23:
        return staircaseSteps(h);
    case 24:
    case 25:
        return staircaseSteps(w);
    case 26:
    case 27:
        return 16;
    case 28:
    case 29:
    case 30:
    case 31:
        return 4 * h;
    case 32:
    case 33:
        return 4 * w;
    case 34:
    case 35:
        return 7;
    case 39:
        return 3 * halfUp(h);
    default:
        return 0;
    }
}

bool isContinuousMove(int code)
{
    return code >= kMoveLeftContinuous && code <= kMoveUpContinuous;
}

bool playsFramesBackwards(int code)
{
    return code == kMoveRightContinuous;
}

} // namespace effect
