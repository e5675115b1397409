#include "controls/buttons/push_button.h"

#include <algorithm>

QRect CPushButton::progressRect(int maximum, int value) const
{
    if (maximum == 0 || value == 0)
        return {};
    // The fill keeps clear of the left, top and bottom edge pixels' worth of the frame.
    const qint64 fill = qint64(width() - 1) * value / maximum;
    return QRect(0, 0, int(std::clamp<qint64>(fill, 0, width())), height() - 2);
}
