#pragma once

// What every kind's RegionParams shares, written once: the load sequence, the common fields of
// the blocks (the area's magic border with its custom pattern, the rectangle, the background)
// with their defaults, keys and range checks, and the release of the plug-in's buffers.
//
// A kind derives from BlockParams<ItsBlock>, lists its keys once in a function template for
// ParamReader and ParamWriter (region_param_io.h), and gives its defaults and its checks. Every
// block names its common parts `border`, `rect`, `background` and its tick state `bIsSelect`.

#include "model/area/params/param_range_table.h"
#include "model/area/params/region_param_io.h"
#include "model/area/params/region_params.h"

#include "plugin-api/item/item_params_common.h"
#include "plugin-api/region_records.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string_view>

constexpr int kDefaultMagicSpeed = 9;

// --- Defaults ---

// Every border field 0 except the speed; no custom pattern.
template<class Border> void setMagicBorderDefaults(Border& border)
{
    border = Border{};
    border.SpeedMagic = kDefaultMagicSpeed;
}

// At the program's border margin, 32 x 16 dots.
void setRectDefaults(ItemRect& rect, const RegionContext& context);

// The background on, its five bytes 0.
void setBackgroundDefaults(ItemBackground& background);

// --- Keys ---

// The ten border keys, "BorderType" + suffix .. "LengthMagic" + suffix. A kind whose keys carry a
// suffix builds its set once: a key's text then keeps one address, by which a look-up finds the
// key's place in the next node of the kind again (AttributeMap::find).
struct MagicBorderKeys
{
    explicit MagicBorderKeys(const QString& suffix = {});
    // The keys without a suffix.
    static const MagicBorderKeys& plain();

    QString borderType, typeMagic, speedMagic, effectMagic, indexPurityMagic, colorPurityMagic,
        indexMotleyMagic, indexTricolorMagic, widthMagic, lengthMagic;
};

// "PointX" + suffix, "PointY" + suffix, "AreaW" + suffix, "AreaH" + suffix, built once as the
// border keys are.
struct RectKeys
{
    explicit RectKeys(const QString& suffix = {});
    static const RectKeys& plain();

    QString pointX, pointY, areaW, areaH;
};

// The ten border fields in the savers' order.
template<class Io, class Border>
void magicBorderFields(Io& io, Border& border,
                       const MagicBorderKeys& keys = MagicBorderKeys::plain())
{
    io.value(keys.borderType, border.BorderType);
    io.value(keys.typeMagic, border.TypeMagic);
    io.value(keys.speedMagic, border.SpeedMagic);
    io.value(keys.effectMagic, border.EffectMagic);
    io.value(keys.indexPurityMagic, border.IndexPurityMagic);
    io.value(keys.colorPurityMagic, border.ColorPurityMagic);
    io.value(keys.indexMotleyMagic, border.IndexMotleyMagic);
    io.value(keys.indexTricolorMagic, border.IndexTricolorMagic);
    io.value(keys.widthMagic, border.WidthMagic);
    io.value(keys.lengthMagic, border.LengthMagic);
}

template<class Io, class Rect>
void rectFields(Io& io, Rect& rect, const RectKeys& keys = RectKeys::plain())
{
    io.value(keys.pointX, rect.PointX);
    io.value(keys.pointY, rect.PointY);
    io.value(keys.areaW, rect.AreaW);
    io.value(keys.areaH, rect.AreaH);
}

// How a kind reads "useBG": as stored, or as a flag (1 for any non-zero value).
enum class UseBgKey { Value, Flag };

// "useBG", "bgEffectIndex", "bgImgIndex", "bgImgColorIndex", "bgImgCount", "bgSpeedIndex", in
// the savers' order; the five bytes keep their low 8 bits.
template<class Io, class Background>
void backgroundFields(Io& io, Background& background, UseBgKey useBg)
{
    if (useBg == UseBgKey::Flag)
        io.flag(QStringLiteral("useBG"), background.useBG);
    else
        io.value(QStringLiteral("useBG"), background.useBG);
    io.value(QStringLiteral("bgEffectIndex"), background.bgEffectIndex);
    io.value(QStringLiteral("bgImgIndex"), background.bgImgIndex);
    io.value(QStringLiteral("bgImgColorIndex"), background.bgImgColorIndex);
    io.value(QStringLiteral("bgImgCount"), background.bgImgCount);
    io.value(QStringLiteral("bgSpeedIndex"), background.bgSpeedIndex);
}

// The custom border pattern: "CustomerBorderData" + suffix with its length key, allocated by the
// border plug-in's allocator. The keys are built anew: a kind with a suffix keeps them, as it
// keeps its border keys.
BlobField customBorderBlob(const QString& suffix);
// The pattern's keys without a suffix.
const BlobField& plainCustomBorderBlob();

template<class Io, class Border>
void customBorderFields(Io& io, Border& border, const BlobField& blob = plainCustomBorderBlob())
{
    io.blob(blob, border.CustomerBorderData, border.CustomerBorderDataLength);
}

// --- Range checks (param_range_table.h) ---

// A blob's length outside the range row `row` drops the blob (freed through the plug-in), so that
// the length the plug-in reads always matches its buffer.
void checkBlobLength(const ParamRangeTable& ranges, std::string_view row,
                     const ItemPluginFunctions* plugin, ItemBufferKind allocKind,
                     std::uint8_t*& data, std::int32_t& length);

// The ten border fields (the speed resets to 9, the others to 0), the reserved length and the
// custom pattern's length. Buffer addresses are never range-checked: they come from the heap,
// never from a file.
template<class Border>
void checkMagicBorder(const ParamRangeTable& ranges, Border& border,
                      const ItemPluginFunctions* plugin)
{
    ranges.check("BorderType", border.BorderType, 0);
    ranges.check("TypeMagic", border.TypeMagic, 0);
    ranges.check("SpeedMagic", border.SpeedMagic, kDefaultMagicSpeed);
    ranges.check("EffectMagic", border.EffectMagic, 0);
    ranges.check("IndexPurityMagic", border.IndexPurityMagic, 0);
    ranges.check("ColorPurityMagic", border.ColorPurityMagic, 0);
    ranges.check("IndexMotleyMagic", border.IndexMotleyMagic, 0);
    ranges.check("IndexTricolorMagic", border.IndexTricolorMagic, 0);
    ranges.check("WidthMagic", border.WidthMagic, 0);
    ranges.check("LengthMagic", border.LengthMagic, 0);
    ranges.check("BorderDataLength", border.BorderDataLength, 0);
    checkBlobLength(ranges, "CustomBorderDataLength", plugin, kBufferBorderPlugin,
                    border.CustomerBorderData, border.CustomerBorderDataLength);
}

// X and Y reset to the program's border margin, the width to 32 and the height to 16 dots.
void checkRect(const ParamRangeTable& ranges, ItemRect& rect, const RegionContext& context);
// The same, but the width and height are clamped to the nearer end of their rows (the
// multi-colour text kind).
void clampRect(const ParamRangeTable& ranges, ItemRect& rect, const RegionContext& context);

// --- The screen image ---

template<class Border> AreaImageFields borderImageFields(const Border& border)
{
    AreaImageFields fields;
    fields.borderType = border.BorderType;
    fields.typeMagic = border.TypeMagic;
    fields.speedMagic = border.SpeedMagic;
    fields.effectMagic = border.EffectMagic;
    fields.indexPurityMagic = border.IndexPurityMagic;
    fields.colorPurityMagic = border.ColorPurityMagic;
    fields.indexMotleyMagic = border.IndexMotleyMagic;
    fields.indexTricolorMagic = border.IndexTricolorMagic;
    fields.widthMagic = border.WidthMagic;
    fields.lengthMagic = border.LengthMagic;
    if (border.CustomerBorderData && border.CustomerBorderDataLength > 0)
        fields.customBorderData =
            QByteArray(reinterpret_cast<const char*>(border.CustomerBorderData),
                       border.CustomerBorderDataLength);
    return fields;
}

// --- The base of every kind ---

template<class Block> class BlockParams : public RegionParams
{
public:
    void* block() override { return &m_block; }
    const Block& params() const { return m_block; }

    // Frees the buffers of an earlier load, sets the defaults, reads the node unless
    // `defaultsOnly`, checks the ranges and fits the area into the screen.
    void load(const AttributeNode& node, bool defaultsOnly, const RegionParamsEnv& env) final
    {
        release(env.plugin);
        setDefaults(env);
        if (!defaultsOnly)
            readFields(ParamReader(node, env.plugin));
        validate(env);
        fitIntoScreen(m_block.rect, env.context);
    }

    void save(AttributeNode& node, const RegionParamsEnv& env) const final
    {
        writeFields(ParamWriter(node, env.plugin));
    }

    // Frees the custom border pattern. A kind with further buffers frees them and calls this.
    void release(const ItemPluginFunctions* plugin) override
    {
        freeBlob(plugin, kBufferBorderPlugin, m_block.border.CustomerBorderData,
                 m_block.border.CustomerBorderDataLength);
    }

    AreaRect rect() const override { return toAreaRect(m_block.rect); }
    // A size below one dot (a zoomed size under one dot, a part of a cross-shaped screen its
    // border fills) is kept as one dot.
    void setRect(const AreaRect& dots) override
    {
        m_block.rect = toItemRect(dots);
        m_block.rect.AreaW = std::max(m_block.rect.AreaW, 1);
        m_block.rect.AreaH = std::max(m_block.rect.AreaH, 1);
    }
    int borderType() const override { return m_block.border.BorderType; }
    int borderWidth() const override { return m_block.border.WidthMagic; }
    int selected() const override { return m_block.bIsSelect; }
    void setSelected(int value) override { m_block.bIsSelect = value != 0 ? 1 : 0; }
    AreaImageFields imageFields() const override { return borderImageFields(m_block.border); }

protected:
    // Every field to the kind's default. The buffers were freed before.
    virtual void setDefaults(const RegionParamsEnv& env) = 0;
    // The kind's keys, blobs included, and whatever the kind derives from them.
    virtual void readFields(const ParamReader& reader) = 0;
    virtual void writeFields(const ParamWriter& writer) const = 0;
    // Replaces the values outside their ranges; a kind without checks does nothing.
    virtual void validate(const RegionParamsEnv& env) = 0;

    Block m_block;
};
