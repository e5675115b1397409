#pragma once

// The RegionParams of each area kind, one source file each; makeRegionParams picks by kind.

#include "model/region_params.h"

#include <memory>

// Kinds 1 (single-line) and 2 (multi-line text).
std::unique_ptr<RegionParams> makeTextRegionParams(int kind);
// Kind 4, the digital clock.
std::unique_ptr<RegionParams> makeDigitalClockRegionParams();
// Kind 5, the analog clock.
std::unique_ptr<RegionParams> makeAnalogClockRegionParams();
// Kind 6, the count-down/up.
std::unique_ptr<RegionParams> makeCountRegionParams();
// Kind 7, the temperature.
std::unique_ptr<RegionParams> makeTemperatureRegionParams();
// Kind 11, the calendar.
std::unique_ptr<RegionParams> makeCalendarRegionParams();
// Kind 12, the temperature-humidity.
std::unique_ptr<RegionParams> makeSensorRegionParams();
// A kind whose block is not built yet: it keeps the rectangle, the own border and the tick state,
// and leaves every other attribute of its node as it was stored.
std::unique_ptr<RegionParams> makeStoredGeometryParams(int kind);
