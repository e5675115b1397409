#include "model/area/params/region_params_block.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void setRectDefaults(ItemRect& rect, const RegionContext& context)
{
    rect = {context.nBorderWidth, context.nBorderWidth, kDefaultAreaWidth, kDefaultAreaHeight};
}

void setBackgroundDefaults(ItemBackground& background)
{
    background = ItemBackground{};
    background.useBG = 1;
}

MagicBorderKeys::MagicBorderKeys(const QString& suffix)
    : borderType(u"BorderType"_s + suffix)
    , typeMagic(u"TypeMagic"_s + suffix)
    , speedMagic(u"SpeedMagic"_s + suffix)
    , effectMagic(u"EffectMagic"_s + suffix)
    , indexPurityMagic(u"IndexPurityMagic"_s + suffix)
    , colorPurityMagic(u"ColorPurityMagic"_s + suffix)
    , indexMotleyMagic(u"IndexMotleyMagic"_s + suffix)
    , indexTricolorMagic(u"IndexTricolorMagic"_s + suffix)
    , widthMagic(u"WidthMagic"_s + suffix)
    , lengthMagic(u"LengthMagic"_s + suffix)
{}

const MagicBorderKeys& MagicBorderKeys::plain()
{
    static const MagicBorderKeys keys;
    return keys;
}

RectKeys::RectKeys(const QString& suffix)
    : pointX(u"PointX"_s + suffix)
    , pointY(u"PointY"_s + suffix)
    , areaW(u"AreaW"_s + suffix)
    , areaH(u"AreaH"_s + suffix)
{}

const RectKeys& RectKeys::plain()
{
    static const RectKeys keys;
    return keys;
}

BlobField customBorderBlob(const QString& suffix)
{
    return {u"CustomerBorderData"_s + suffix, u"CustomerBorderDataLength"_s + suffix,
            kBufferBorderPlugin, true};
}

const BlobField& plainCustomBorderBlob()
{
    static const BlobField blob = customBorderBlob({});
    return blob;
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
