#include "plugins/item_frame/drawing/clock_colors.h"

#include "plugin-api/region_records.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <array>

namespace item_frame {

int mapColorIndex(int index, const RegionDisplayInfo& display, ColorMapScope scope)
{
    const bool screenMapped =
        scope == ColorMapScope::FullColour ? display.nColorType == 2 : display.nColorType != 0;
    if (!display.bSwapBG || !screenMapped)
        return index;
    // Green and blue lines exchanged: green <-> blue, yellow <-> magenta.
    constexpr std::array<int, kClockColorCount> exchanged = {0, 3, 4, 1, 2, 5, 6, 7};
    return index >= 0 && index < kClockColorCount ? exchanged[std::size_t(index)] : 0;
}

QRgb colorOfIndex(int index)
{
    constexpr std::array<QRgb, kClockColorCount> colors = {
        qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),   qRgb(0, 0, 255),
        qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    return index >= 0 && index < kClockColorCount ? colors[std::size_t(index)] : qRgb(0, 0, 0);
}

} // namespace item_frame
