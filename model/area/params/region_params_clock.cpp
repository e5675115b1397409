// The block of the digital clock areas (kind 4): date, week day and time drawn as text.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_family.h"

#include "plugin-api/item/item_params_clock.h"

using namespace Qt::StringLiterals;

namespace {

const MagicBorderKeys kClockBorderKeys{u"_timer"_s};

// Every key in the order the saver writes it. The border keys carry the suffix "_timer"; the
// rectangle and the pattern keys do not.
template<class Io, class Block> void digitalClockFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border, kClockBorderKeys);
    rectFields(io, p.rect);
    io.value(u"ShowMode"_s, p.ShowMode);
    io.value(u"LineSpace"_s, p.LineSpace);
    io.value(u"Local"_s, p.Local);
    io.value(u"ShowDate"_s, p.ShowDate);
    io.value(u"DateStyle"_s, p.DateStyle);
    io.value(u"ShowWeek"_s, p.ShowWeek);
    io.value(u"WeekStyle"_s, p.WeekStyle);
    io.value(u"ShowTime"_s, p.ShowTime);
    io.value(u"TimeStyle"_s, p.TimeStyle);
    io.value(u"DateFontClr"_s, p.DateFontClr);
    io.value(u"WeekFontClr"_s, p.WeekFontClr);
    io.value(u"TimeFontClr"_s, p.TimeFontClr);
    io.value(u"DiffHour"_s, p.DiffHour);
    io.value(u"DiffMin"_s, p.DiffMin);
    io.value(u"strFontType"_s, p.strFontType);
    io.value(u"FontSize"_s, p.FontSize);
    io.value(u"nBlod_Timer"_s, p.nBlod_Timer);
    io.value(u"nItalic_Timer"_s, p.nItalic_Timer);
    io.value(u"Underline_Timer"_s, p.Underline_Timer);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class DigitalClockRegionParams final : public BlockParams<TimerItemParams>
{
protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        TimerItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        p.ShowMode = 2;
        p.LineSpace = 1;
        p.Local = 0;
        // A new area, as the program places it on a small screen, is one line of 12-pixel glyphs
        // high and eight glyphs wide: the hours and minutes alone fit it.
        p.ShowDate = 0;
        p.DateStyle = 0;
        p.ShowWeek = 0;
        p.WeekStyle = std::int8_t(languageStyleDefault());
        p.ShowTime = 1;
        p.TimeStyle = 1;
        p.strFontType = defaultClockFont();
        p.FontSize = 9;
        p.DateFontClr = 0;
        p.WeekFontClr = 0;
        p.TimeFontClr = 0;
        p.DiffHour = 0;
        p.DiffMin = 0;
        p.nBlod_Timer = 0;
        p.nItalic_Timer = 0;
        p.Underline_Timer = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { digitalClockFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override
    {
        digitalClockFields(writer, m_block);
    }

    void validate(const RegionParamsEnv& env) override { checkBorderAndRect(m_block, env); }
};

} // namespace

std::unique_ptr<RegionParams> makeDigitalClockRegionParams()
{
    return std::make_unique<DigitalClockRegionParams>();
}
