#include "model/area/region_params.h"

#include "model/area/region_geometry.h"
#include "model/area/region_params_kinds.h"

#include "plugin-api/region_records.h"

#include <QtGlobal>

std::unique_ptr<RegionParams> makeRegionParams(int kind)
{
    switch (kind) {
    case 1:
    case 2:
        return makeTextRegionParams(kind);
    case 3:
        return makeHyperTextRegionParams();
    case 4:
        return makeDigitalClockRegionParams();
    case 5:
        return makeAnalogClockRegionParams();
    case 6:
        return makeCountRegionParams();
    case 7:
        return makeTemperatureRegionParams();
    case 8:
        return makeColorTextRegionParams();
    case 9:
        return makeExcelRegionParams();
    case 10:
        return makeFlashRegionParams();
    case 11:
        return makeCalendarRegionParams();
    case 12:
        return makeSensorRegionParams();
    default:
        return nullptr;
    }
}

void fitIntoScreen(ItemRect& dots, const RegionContext& context)
{
    // The sums are taken in 64 bits: the screen size is whatever its record holds.
    const qint64 margin = context.nBorderWidth;
    const auto fit = [margin](std::int32_t& position, std::int32_t& size, qint64 screenSize) {
        if (qint64(position) + size + margin <= screenSize)
            return;
        if (screenSize - margin - position < 1)
            position = 0;
        size = clampToInt(screenSize - position - margin);
    };
    fit(dots.PointX, dots.AreaW, context.display.nScreenWidth);
    fit(dots.PointY, dots.AreaH, context.display.nScreenHeight);
}
