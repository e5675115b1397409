#pragma once

// The pieces of the count's send data around its background planes: the 40-byte header that tells
// the controller the target, mode, units, colours, positions and cell sizes, and the glyph cells
// it composes the live count from. Numbers are big-endian.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/count/count_text.h"

#include <QByteArray>
#include <QFont>

namespace count {

constexpr int kCountHeaderSize = 40;

// The header, with `glyphOffset` the offset of the first glyph from the start of the send data.
QByteArray BuildCountHeader(const TimingItemParams& item, const RegionDisplayInfo& display,
                            const CountCells& cells, quint32 glyphOffset);

// The cells of "0" .. "9" at the digit width, then of the day, hour, minute and second words at
// their own widths, all at the cell height: ink 1, rows padded to whole bytes, the leftmost dot
// the most significant bit. A cell of width 0 has no bytes.
QByteArray DrawCountGlyphs(const QFont& font, const CountCells& cells, const UnitWords& words);

} // namespace count
