#include "plugins/digital_clock/digital_clock_form.h"

#include <algorithm>

namespace digital_clock {

namespace {

QList<int> descending(int from)
{
    QList<int> values;
    for (int value = from; value >= -from; --value)
        values << value;
    return values;
}

} // namespace

int ClampLineSpace(int space)
{
    return std::clamp(space, 0, kMaxLineSpace);
}

int SelectItemFace(const QStringList& faces, const TimerItemParams& params)
{
    return item_frame::SelectStoredFace(faces, params.strFontType);
}

QList<int> HourDifferences()
{
    return descending(24);
}

QList<int> MinuteDifferences()
{
    return descending(60);
}

} // namespace digital_clock
