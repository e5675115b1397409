#pragma once

// The pieces the clocks' send data is written with: the controller reads every number of a clock
// header most significant byte first, and a text it is not to show by its style byte 0xFF.

#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QByteArray>

namespace clock_common {

// The style byte of a text the clock leaves out.
inline constexpr char kTextNotShown = char(0xFF);

// Writes the low `bytes` bytes of `value` at `at`, most significant first.
inline void putBigEndian(QByteArray& data, int at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = char(value >> (8 * (bytes - 1 - i)));
}

// The colour byte a clock sends for `index` on `display` (exchanged on full-colour screens only).
inline char sendColorByte(int index, const RegionDisplayInfo& display)
{
    return char(item_frame::mapColorIndex(index, display, item_frame::ColorMapScope::FullColour));
}

} // namespace clock_common
