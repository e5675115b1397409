#include "model/area/region_params_block.h"

#include <algorithm>

void setRectDefaults(ItemRect& rect, const RegionContext& context)
{
    rect = {context.nBorderWidth, context.nBorderWidth, kDefaultAreaWidth, kDefaultAreaHeight};
}

void setBackgroundDefaults(ItemBackground& background)
{
    background = ItemBackground{};
    background.useBG = 1;
}

BlobField customBorderBlob(const QString& suffix)
{
    return {suffixedKey(QStringLiteral("CustomerBorderData"), suffix),
            suffixedKey(QStringLiteral("CustomerBorderDataLength"), suffix), kBufferBorderPlugin,
            true};
}

void checkBlobLength(const ParamRangeTable& ranges, std::string_view row,
                     const ItemPluginFunctions* plugin, ItemBufferKind allocKind,
                     std::uint8_t*& data, std::int32_t& length)
{
    if (!ranges.inRange(row, length))
        freeBlob(plugin, allocKind, data, length);
}

void checkRect(const ParamRangeTable& ranges, ItemRect& rect, const RegionContext& context)
{
    ranges.check("X", rect.PointX, context.nBorderWidth);
    ranges.check("Y", rect.PointY, context.nBorderWidth);
    ranges.check("Width", rect.AreaW, kDefaultAreaWidth);
    ranges.check("Height", rect.AreaH, kDefaultAreaHeight);
}

void clampRect(const ParamRangeTable& ranges, ItemRect& rect, const RegionContext& context)
{
    ranges.check("X", rect.PointX, context.nBorderWidth);
    ranges.check("Y", rect.PointY, context.nBorderWidth);
    const auto clampTo = [&ranges](std::string_view row, std::int32_t& value) {
        if (const ParamRange* range = ranges.find(row))
            value = std::clamp(value, range->min, range->max);
    };
    clampTo("Width", rect.AreaW);
    clampTo("Height", rect.AreaH);
}
