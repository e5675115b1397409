#include "lxedit/editor/screen_palette.h"

#include <algorithm>
#include <array>

std::vector<ScreenColour> screenColours(int colorType)
{
    // "Orange" is the key whose text names magenta in every language file.
    static const std::array<ScreenColour, 7> all{{
        {qRgb(255, 0, 0), u"Red"},
        {qRgb(0, 255, 0), u"Green"},
        {qRgb(255, 255, 0), u"Yellow"},
        {qRgb(0, 0, 255), u"Blue"},
        {qRgb(255, 0, 255), u"Orange"},
        {qRgb(0, 255, 255), u"Cyan"},
        {qRgb(255, 255, 255), u"White"},
    }};
    const std::size_t count = colorType <= 0 ? 1 : colorType == 1 ? 3 : all.size();
    return {all.begin(), all.begin() + std::min(count, all.size())};
}
