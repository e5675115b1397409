#include "plugin-api/item/colour_indexes.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, 8> kColourKeys = {u"Red",    u"Green", u"Yellow", u"Blue",
                                                        u"Orange", u"Cyan",  u"White",  u"Black"};

} // namespace

QList<int> OfferedColorIndexes(int colorType)
{
    if (colorType >= 2)
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (colorType == 1)
        return {0, 1, 2};
    return {0};
}

QStringView ColorCaptionKey(int index)
{
    if (index < 0 || index >= int(kColourKeys.size()))
        return {};
    return QStringView(kColourKeys[std::size_t(index)]);
}
