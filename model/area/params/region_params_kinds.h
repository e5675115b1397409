#pragma once

// The RegionParams of each area kind, one source file each; makeRegionParams picks by kind.

#include "model/area/hypertext_page_copy.h"

#include <memory>
#include <vector>

class RegionParams;

// Kinds 1 (single-line) and 2 (multi-line text).
std::unique_ptr<RegionParams> makeTextRegionParams(int kind);
// Kind 3 (hypertext).
std::unique_ptr<RegionParams> makeHyperTextRegionParams();
// Kind 4, the digital clock.
std::unique_ptr<RegionParams> makeDigitalClockRegionParams();
// Kind 5, the analog clock.
std::unique_ptr<RegionParams> makeAnalogClockRegionParams();
// Kind 6, the count-down/up.
std::unique_ptr<RegionParams> makeCountRegionParams();
// Kind 7, the temperature.
std::unique_ptr<RegionParams> makeTemperatureRegionParams();
// Kind 8 (multi-colour text).
std::unique_ptr<RegionParams> makeColorTextRegionParams();
// Kind 9 (Excel sheet).
std::unique_ptr<RegionParams> makeExcelRegionParams();
// Kind 10 (Flash movie).
std::unique_ptr<RegionParams> makeFlashRegionParams();
// Kind 11, the calendar.
std::unique_ptr<RegionParams> makeCalendarRegionParams();
// Kind 12, the temperature-humidity.
std::unique_ptr<RegionParams> makeSensorRegionParams();

// Gives every page of a hypertext block whose file name ends in ".hf" in another case ("*.HF")
// a copy of its file in the hypertext folder named with ".hf" appended
// (model/area/hypertext_page_copy.h), and names that copy in the page. Pages named "*.hf" are
// left alone. Nothing for the blocks of other kinds. The pages whose file is there but was not
// read, and why.
std::vector<PageFileRefusal> copyHyperTextPageFiles(RegionParams& params);
