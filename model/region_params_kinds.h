#pragma once

// The RegionParams of each area kind, one source file each; makeRegionParams picks by kind.

#include "model/region_params.h"

#include <memory>

// Kinds 1 (single-line) and 2 (multi-line text).
std::unique_ptr<RegionParams> makeTextRegionParams(int kind);
// A kind whose block is not built yet: it keeps the rectangle, the own border and the tick state,
// and leaves every other attribute of its node as it was stored.
std::unique_ptr<RegionParams> makeStoredGeometryParams(int kind);
