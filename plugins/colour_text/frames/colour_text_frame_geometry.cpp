#include "plugins/colour_text/frames/colour_text_frame_geometry.h"

#include "plugin-api/item/item_params_colortext.h"

#include <algorithm>

namespace colour_text {

namespace {

int floorDiv8(int value)
{
    return value >= 0 ? value / 8 : -((7 - value) / 8);
}

} // namespace

TextFrameGeometry FrameGeometry(const ColorTextItemParams& params, int colorType)
{
    TextFrameGeometry g;
    g.border = params.border.BorderType != 0 ? params.border.WidthMagic : 0;
    g.x0 = params.rect.PointX + g.border;
    g.y0 = params.rect.PointY + g.border;
    g.w0 = params.rect.AreaW - 2 * g.border;
    g.h0 = params.rect.AreaH - 2 * g.border;
    g.planes = std::clamp(colorType, 0, 2) + 1;
    if (!g.hasInside())
        return g;
    const int firstByte = floorDiv8(g.x0);
    const int endByte = floorDiv8(g.x0 + g.w0 + 7);
    g.lead = g.x0 - 8 * firstByte;
    g.rowBytes = endByte - firstByte;
    g.rowBits = 8 * g.rowBytes;
    return g;
}

} // namespace colour_text
