// The block of the temperature-humidity areas (kind 12). Their plug-in is an outside one that
// need not be installed; the program keeps the block, its defaults and its keys all the same.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_family.h"
#include "model/settings/language_table.h"

#include "plugin-api/item/item_params_sensor.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultFontSize = 12;

// Every key in the order the saver writes it; no key carries a suffix.
template<class Io, class Block> void sensorFields(Io& io, Block& p)
{
    rectFields(io, p.rect);
    io.value(u"nModuleType"_s, p.nModuleType);
    io.value(u"nShowType"_s, p.nShowType);
    io.value(u"strTemp"_s, p.strTemp);
    io.value(u"strRH"_s, p.strRH);
    io.value(u"nstrTempColorIndex"_s, p.nstrTempColorIndex);
    io.value(u"nstrTempNumColorIndex"_s, p.nstrTempNumColorIndex);
    io.value(u"nstrRHColorIndex"_s, p.nstrRHColorIndex);
    io.value(u"nstrRHnumColorIndex"_s, p.nstrRHnumColorIndex);
    io.value(u"nTempCharColorIndex"_s, p.nTempCharColorIndex);
    io.value(u"nRHCharColorIndex"_s, p.nRHCharColorIndex);
    io.value(u"strFont"_s, p.strFont);
    io.value(u"nFontSize"_s, p.nFontSize);
    io.value(u"nTempOffset"_s, p.nTempOffset);
    io.value(u"nRHOffset"_s, p.nRHOffset);
    magicBorderFields(io, p.border);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"bUseTemp"_s, p.bUseTemp);
    io.value(u"bUseRH"_s, p.bUseRH);
    io.value(u"nTempCharIndex"_s, p.nTempCharIndex);
    io.value(u"nRHCharIndex"_s, p.nRHCharIndex);
    io.value(u"nTempOffsetx"_s, p.nTempOffsetx);
    io.value(u"nTempOffsety"_s, p.nTempOffsety);
    io.value(u"nRhOffsetx"_s, p.nRhOffsetx);
    io.value(u"nRhOffsety"_s, p.nRhOffsety);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class SensorRegionParams final : public BlockParams<SensorItemParams>
{
protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        SensorItemParams& p = m_block;
        setRectDefaults(p.rect, env.context);
        setMagicBorderDefaults(p.border);
        p.nModuleType = 2;
        p.nShowType = 1;
        // A new area's captions are in the current language.
        p.strTemp = languageText(u"Temp");
        p.strRH = languageText(u"Humidity");
        p.nstrTempColorIndex = 0;
        p.nstrTempNumColorIndex = 0;
        p.nstrRHColorIndex = 0;
        p.nstrRHnumColorIndex = 0;
        p.nTempCharIndex = 0;
        p.nRHCharIndex = 0;
        p.nTempCharColorIndex = 0;
        p.nRHCharColorIndex = 0;
        p.strFont = u"LX_Font"_s; // the program's own LED font
        p.nFontSize = kDefaultFontSize;
        p.nTempOffset = 0;
        p.nRHOffset = 0;
        p.bUseTemp = 1;
        p.bUseRH = 1;
        p.nTempOffsetx = 0;
        p.nTempOffsety = 0;
        p.nRhOffsetx = 0;
        p.nRhOffsety = kDefaultFontSize + 2; // the humidity line below the temperature
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { sensorFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { sensorFields(writer, m_block); }
    void validate(const RegionParamsEnv& env) override { checkBorderAndRect(m_block, env); }
};

} // namespace

std::unique_ptr<RegionParams> makeSensorRegionParams()
{
    return std::make_unique<SensorRegionParams>();
}
