#pragma once

// Where a multi-colour text area's frames lie: the area less its border, and the byte grid of the
// screen its rows keep. A frame row starts at screen column x0 - lead, so inner column k is bit
// lead + k of the row, counted from the most significant bit of its first byte.

#include <cstdint>

struct ColorTextItemParams;

namespace colour_text {

struct TextFrameGeometry
{
    int border = 0; // the area's border width while its border is on, else 0
    int x0 = 0;     // inner origin
    int y0 = 0;
    int w0 = 0; // inner size; not positive when the border leaves nothing
    int h0 = 0;
    int lead = 0; // bits of the row before inner column 0
    int rowBits = 0;
    int rowBytes = 0;
    int planes = 1; // colour type + 1: red, then green, then blue

    bool hasInside() const { return w0 > 0 && h0 > 0; }
    std::int64_t planeBytes() const { return hasInside() ? std::int64_t(h0) * rowBytes : 0; }
    std::int64_t frameLength() const { return planes * planeBytes(); }
};

// The geometry of `params` on a screen of `colorType` (0..2). Column positions left of the
// screen keep the byte grid too: lead is x0 modulo 8 rounded towards minus infinity.
TextFrameGeometry FrameGeometry(const ColorTextItemParams& params, int colorType);

} // namespace colour_text
