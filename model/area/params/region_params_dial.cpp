// The block of the analog clock areas (kind 5): a dial with hands, optional week and date texts
// and a fixed text made in the text editor.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_family.h"

#include "plugin-api/item/item_params_clock.h"

using namespace Qt::StringLiterals;

namespace {

// The fixed text in the editor library's format; its length is taken from the text alone.
const BlobField kDialFixedTextBlob{u"Back_Text_Dial"_s, {}, kBufferEditorLibrary, true};
const MagicBorderKeys kDialBorderKeys{u"_Dial"_s};
const RectKeys kDialRectKeys{u"_Dial"_s};
const BlobField kCustomBorderBlob = customBorderBlob(u"_Dial"_s);

// Every key in the order the saver writes it; all but the tick state and the background carry
// the suffix "_Dial".
template<class Io, class Block> void dialFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border, kDialBorderKeys);
    rectFields(io, p.rect, kDialRectKeys);
    io.value(u"HourRadisu_Dial"_s, p.HourRadisu_Dial);
    io.value(u"MinuteRadius_Dial"_s, p.MinuteRadius_Dial);
    io.value(u"HourWidth_Dial"_s, p.HourWidth_Dial);
    io.value(u"MinuteWidth_Dial"_s, p.MinuteWidth_Dial);
    io.value(u"SecodeWidth_Dial"_s, p.SecodeWidth_Dial);
    io.value(u"HourRadiusClr_Dial"_s, p.HourRadiusClr_Dial);
    io.value(u"SecondRadiusClr_Dial"_s, p.SecondRadiusClr_Dial);
    io.value(u"HourWidthClr_Dial"_s, p.HourWidthClr_Dial);
    io.value(u"MinuteWidthClr_Dial"_s, p.MinuteWidthClr_Dial);
    io.value(u"SecondClr_Dial"_s, p.SecondClr_Dial);
    io.value(u"HOURDIFF_Dial"_s, p.HOURDIFF_Dial);
    io.value(u"MINUTEDIFF_Dial"_s, p.MINUTEDIFF_Dial);
    io.value(u"DIALMODE_Dial"_s, p.DIALMODE_Dial);
    io.value(u"BackX_Dial"_s, p.BackX_Dial);
    io.value(u"BackY_Dial"_s, p.BackY_Dial);
    io.value(u"FontSize_Dial"_s, p.FontSize_Dial);
    io.value(u"FontType_Dial"_s, p.FontType_Dial);
    io.value(u"Week_Dial"_s, p.Week_Dial);
    io.value(u"Week_CLR_Dial"_s, p.Week_CLR_Dial);
    io.value(u"YearClr_Dial"_s, p.YearClr_Dial);
    io.value(u"DialClr_Dial"_s, p.DialClr_Dial);
    io.value(u"DialClrEx_Dial"_s, p.DialClrEx_Dial);
    io.value(u"WeekFontSize_Dial"_s, p.WeekFontSize_Dial);
    io.value(u"YearFontSize_Dial"_s, p.YearFontSize_Dial);
    io.value(u"WeekFontType_Dial"_s, p.WeekFontType_Dial);
    io.value(u"YearFontType_Dial"_s, p.YearFontType_Dial);
    io.value(u"nBold_Dial"_s, p.nBold_Dial);
    io.value(u"nUnderline_Dial"_s, p.nUnderline_Dial);
    io.value(u"nUearType_Dial"_s, p.nUearType_Dial);
    io.value(u"nWeekType_Dial"_s, p.nWeekType_Dial);
    io.value(u"nYearType_Dial"_s, p.nYearType_Dial);
    io.value(u"nWeekPosX_Dial"_s, p.nWeekPosX_Dial);
    io.value(u"nYearPosX_Dial"_s, p.nYearPosX_Dial);
    io.value(u"nWeekPosY_Dial"_s, p.nWeekPosY_Dial);
    io.value(u"nYearPosY_Dial"_s, p.nYearPosY_Dial);
    io.value(u"HF_PATH_Dial"_s, p.HF_PATH_Dial);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.blob(kDialFixedTextBlob, p.Back_Text_Dial, p.fixedTextLength);
    customBorderFields(io, p.border, kCustomBorderBlob);
    io.value(u"VAlign_Dial"_s, p.VAlign_Dial);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class AnalogClockRegionParams final : public BlockParams<DialItemParams>
{
public:
    void release(const ItemPluginFunctions* plugin) override
    {
        freeBlob(plugin, kDialFixedTextBlob, m_block.Back_Text_Dial, m_block.fixedTextLength);
        BlockParams::release(plugin);
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        DialItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        p.HourRadisu_Dial = 1;
        p.MinuteRadius_Dial = 0;
        p.HourWidth_Dial = 2;
        p.MinuteWidth_Dial = 1;
        p.SecodeWidth_Dial = 0;
        p.BackX_Dial = 10;
        p.BackY_Dial = 0;
        p.HourRadiusClr_Dial = 0;
        p.SecondRadiusClr_Dial = 0;
        p.HourWidthClr_Dial = 0;
        p.MinuteWidthClr_Dial = 0;
        p.SecondClr_Dial = 0;
        p.HOURDIFF_Dial = 0;
        p.MINUTEDIFF_Dial = 0;
        p.DIALMODE_Dial = 0;
        p.FontSize_Dial = 9;
        p.FontType_Dial = defaultClockFont();
        p.VAlign_Dial = 0;
        p.Week_Dial = 0;
        p.Week_CLR_Dial = 0;
        p.YearClr_Dial = 0;
        p.DialClr_Dial = 0;
        p.WeekFontSize_Dial = 9;
        p.YearFontSize_Dial = 9;
        p.WeekFontType_Dial = defaultClockFont();
        p.YearFontType_Dial = defaultClockFont();
        p.nBold_Dial = 0;
        p.nUnderline_Dial = 0;
        // No date or week day: in a new area, as small as the program places it, they would
        // cover the dial.
        p.nUearType_Dial = 0;
        p.nWeekType_Dial = languageStyleDefault();
        p.nYearType_Dial = 0;
        p.nWeekPosX_Dial = 0;
        p.nWeekPosY_Dial = 12;
        p.nYearPosX_Dial = 0;
        p.nYearPosY_Dial = 0;
        // HF_PATH_Dial is the plug-in's: only a stored value replaces it.
        p.DialClrEx_Dial = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { dialFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { dialFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        DialItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkMagicBorder(ranges, p.border, env.plugin);
        checkRect(ranges, p.rect, env.context);
        ranges.check("VAlign", p.VAlign_Dial, 0);
        // The fixed text's length and the byte rows reaching past 255 (font sizes, week index)
        // can reject nothing.
        ranges.check("DIA_cHourRadius", p.HourRadisu_Dial, 1);
        ranges.check("DIA_cSecondRadius", p.MinuteRadius_Dial, 0);
        ranges.check("DIA_cHourWidth", p.HourWidth_Dial, 2);
        ranges.check("DIA_cMinuteWidth", p.MinuteWidth_Dial, 1);
        ranges.check("DIA_cSecondWidth", p.SecodeWidth_Dial, 0);
        ranges.check("DIA_nBackX", p.BackX_Dial, 10);
        ranges.check("DIA_nBackY", p.BackY_Dial, 0);
        ranges.check("DIA_nHourRadiusClr", p.HourRadiusClr_Dial, 0);
        ranges.check("DIA_nSecodeRadiusClr", p.SecondRadiusClr_Dial, 0);
        ranges.check("DIA_nHourWidthClr", p.HourWidthClr_Dial, 0);
        ranges.check("DIA_nMinuteWidthClr", p.MinuteWidthClr_Dial, 0);
        ranges.check("DIA_nSecodeWidthClr", p.SecondClr_Dial, 0);
        ranges.check("DIA_nHourDiff", p.HOURDIFF_Dial, 0);
        ranges.check("DIA_nMinuteDiff", p.MINUTEDIFF_Dial, 0);
        ranges.check("DIA_cDialMode", p.DIALMODE_Dial, 0);
        ranges.check("DIA_nWeekClrIndex", p.Week_CLR_Dial, 0);
        ranges.check("DIA_nYearClrIndex", p.YearClr_Dial, 0);
        ranges.check("DIA_cDialClrIndex", p.DialClr_Dial, 0);
        ranges.check("DIA_cDialClr", p.DialClrEx_Dial, 0);
        ranges.check("DIA_nBold", p.nBold_Dial, 0);
        ranges.check("DIA_nUnderline", p.nUnderline_Dial, 0);
        ranges.check("DIA_nUearType", p.nUearType_Dial, 3);
        ranges.check("DIA_nYearType", p.nYearType_Dial, 0);
        ranges.check("DIA_nWeekPosX", p.nWeekPosX_Dial, 0);
        ranges.check("DIA_nYearPosX", p.nYearPosX_Dial, 0);
        ranges.check("DIA_nWeekPosY", p.nWeekPosY_Dial, 12);
        ranges.check("DIA_nYearPosY", p.nYearPosY_Dial, 0);
    }
};

} // namespace

std::unique_ptr<RegionParams> makeAnalogClockRegionParams()
{
    return std::make_unique<AnalogClockRegionParams>();
}
