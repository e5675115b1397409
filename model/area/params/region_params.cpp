#include "model/area/params/region_params.h"

#include "model/area/params/region_params_kinds.h"
#include "model/area/region_geometry.h"

#include "plugin-api/item/area_kind.h"
#include "plugin-api/region_records.h"

#include <QtGlobal>

std::unique_ptr<RegionParams> makeRegionParams(int kind)
{
    switch (kind) {
    case kSingleLineTextArea:
    case kMultiLineTextArea:
        return makeTextRegionParams(kind);
    case kHyperTextArea:
        return makeHyperTextRegionParams();
    case kDigitalClockArea:
        return makeDigitalClockRegionParams();
    case kAnalogClockArea:
        return makeAnalogClockRegionParams();
    case kCountArea:
        return makeCountRegionParams();
    case kTemperatureArea:
        return makeTemperatureRegionParams();
    case kColorTextArea:
        return makeColorTextRegionParams();
    case kExcelArea:
        return makeExcelRegionParams();
    case kFlashArea:
        return makeFlashRegionParams();
    case kCalendarArea:
        return makeCalendarRegionParams();
    case kTempHumidityArea:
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
        qint64 start = position;
        qint64 length = size;
        if (!takeFirstDotWithoutRoom(start, length, screenSize, margin)) {
            if (screenSize - margin - start < 1)
                start = 0;
            length = screenSize - start - margin;
        }
        position = clampToInt(start);
        size = clampToInt(length);
    };
    fit(dots.PointX, dots.AreaW, context.display.nScreenWidth);
    fit(dots.PointY, dots.AreaH, context.display.nScreenHeight);
}
