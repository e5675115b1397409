// The block of the temperature areas (kind 7): a reading with its unit sign and an optional
// fixed text made in the text editor.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_family.h"

#include "plugin-api/item/item_params_clock.h"

using namespace Qt::StringLiterals;

namespace {

// The fixed text in the editor library's format; its length is taken from the text alone.
const BlobField kTemperatureFixedTextBlob{u"Back_Text_Temp"_s, {}, kBufferEditorLibrary, true};
const MagicBorderKeys kTemperatureBorderKeys{u"_Temp"_s};

// Every key in the order the saver writes it. The border keys carry the suffix "_Temp"; the
// rectangle and font keys do not. "VAlign_Temp" is read with the blobs, only while the plug-in
// is loaded.
template<class Io, class Block> void temperatureFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border, kTemperatureBorderKeys);
    rectFields(io, p.rect);
    io.value(u"UnitType"_s, p.UnitType);
    io.value(u"UnitClr"_s, p.UnitClr);
    io.value(u"LeveX"_s, p.LeveX);
    io.value(u"VertY"_s, p.VertY);
    io.value(u"FontSize"_s, p.FontSize);
    io.value(u"FontType"_s, p.FontType);
    io.value(u"FontClr"_s, p.FontClr);
    io.value(u"BackX"_s, p.BackX);
    io.value(u"BackY"_s, p.BackY);
    io.value(u"TemperatureCorrection"_s, p.TemperatureCorrection);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.blob(kTemperatureFixedTextBlob, p.Back_Text_Temp, p.fixedTextLength);
    io.pluginValue(u"VAlign_Temp"_s, p.VAlign_Temp);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class TemperatureRegionParams final : public BlockParams<TempItemParams>
{
public:
    void release(const ItemPluginFunctions* plugin) override
    {
        freeBlob(plugin, kTemperatureFixedTextBlob, m_block.Back_Text_Temp,
                 m_block.fixedTextLength);
        BlockParams::release(plugin);
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        TempItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        p.UnitType = 0;
        p.UnitClr = 0;
        p.FontSize = 9;
        p.FontClr = 0;
        p.FontType = u"LX_Font"_s; // the program's own LED font
        p.LeveX = 0;
        p.VertY = 0;
        p.BackX = 0;
        p.BackY = 0;
        p.TemperatureCorrection = 0;
        p.VAlign_Temp = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { temperatureFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override
    {
        temperatureFields(writer, m_block);
    }

    void validate(const RegionParamsEnv& env) override { checkBorderAndRect(m_block, env); }
};

} // namespace

std::unique_ptr<RegionParams> makeTemperatureRegionParams()
{
    return std::make_unique<TemperatureRegionParams>();
}
