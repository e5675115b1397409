#include "controls/lx_button.h"

QRect CLXButton::progressRect(int maximum, int value) const
{
    if (maximum == 0 || value == 0)
        return {};
    // The fill keeps clear of the left, top and bottom edge pixels' worth of the frame.
    return QRect(0, 0, (width() - 1) * value / maximum, height() - 2);
}
