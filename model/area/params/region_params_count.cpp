// The block of the count areas (kind 6): counting down to or up from a target date and time,
// with an optional fixed text made in the text editor.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_family.h"

#include "plugin-api/item/item_params_clock.h"

#include <QDateTime>

#include <climits>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The fixed text in the editor library's format; its length is taken from the text alone.
const BlobField kCountFixedTextBlob{u"Back_Text_timing"_s, {}, kBufferEditorLibrary, true};
const MagicBorderKeys kCountBorderKeys{u"_timing"_s};
const RectKeys kCountRectKeys{u"_timing"_s};
// The unit flags of "Show_Mode_Tinming": days 8, hours 4, minutes 2, seconds 1.
constexpr std::uint8_t kShowDaysAndHours = 8 | 4;
constexpr qint64 kSecondsPerDay = 24 * 3600;

// Every key in the order the saver writes it. The target is stored whole: a target after 2038
// does not fit in 32 bits, and a 32-bit value of an older file reads the same as before.
// "VAlign_timing" is read with the blobs, only while the plug-in is loaded.
template<class Io, class Block> void countFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border, kCountBorderKeys);
    rectFields(io, p.rect, kCountRectKeys);
    io.value(u"Show_Mode_Tinming"_s, p.Show_Mode_Tinming);
    io.value(u"Language_Tinming"_s, p.Language_Tinming);
    io.value(u"Taraget_timing"_s, p.Taraget_timing);
    io.value(u"strFont_timing"_s, p.strFont_timing);
    io.value(u"FontSize_timing"_s, p.FontSize_timing);
    io.value(u"UnitClr_timing"_s, p.UnitClr_timing);
    io.value(u"FontClr_timing"_s, p.FontClr_timing);
    io.value(u"TimingMode_timing"_s, p.TimingMode_timing);
    io.value(u"FontX_timing"_s, p.FontX_timing);
    io.value(u"FontY_timing"_s, p.FontY_timing);
    io.value(u"BackX_timing"_s, p.BackX_timing);
    io.value(u"BackY_timing"_s, p.BackY_timing);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"nYear"_s, p.nYear);
    io.value(u"nMonth"_s, p.nMonth);
    io.value(u"nDay"_s, p.nDay);
    io.value(u"nHour"_s, p.nHour);
    io.value(u"nMin"_s, p.nMin);
    io.value(u"nSec"_s, p.nSec);
    io.blob(kCountFixedTextBlob, p.Back_Text_timing, p.fixedTextLength);
    io.value(u"Cumulative_timing"_s, p.Cumulative_timing);
    io.pluginValue(u"VAlign_timing"_s, p.VAlign_timing);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

// The six local date fields of the moment `seconds` (since 1970-01-01 UTC); a moment the local
// clock cannot express, or whose year does not fit the year field, gives year, month and day 0 and
// hour, minute and second -1.
void setLocalDate(TimingItemParams& p, qint64 seconds)
{
    std::tm local{};
    const auto moment = static_cast<std::time_t>(seconds);
    if (!localtime_r(&moment, &local) || local.tm_year > INT_MAX - 1900) {
        p.nYear = p.nMonth = p.nDay = 0;
        p.nHour = p.nMin = p.nSec = -1;
        return;
    }
    p.nYear = local.tm_year + 1900;
    p.nMonth = local.tm_mon + 1;
    p.nDay = local.tm_mday;
    p.nHour = local.tm_hour;
    p.nMin = local.tm_min;
    p.nSec = local.tm_sec;
}

class CountRegionParams final : public BlockParams<TimingItemParams>
{
public:
    void release(const ItemPluginFunctions* plugin) override
    {
        freeBlob(plugin, kCountFixedTextBlob, m_block.Back_Text_timing, m_block.fixedTextLength);
        BlockParams::release(plugin);
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        TimingItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        // A new count counts down one day, in days and hours: with minutes and seconds too, the
        // unit words of a line in 12-dot glyphs are wider than a screen of 128 dots.
        p.Show_Mode_Tinming = kShowDaysAndHours;
        p.Language_Tinming = languageStyleDefault();
        p.Taraget_timing = QDateTime::currentSecsSinceEpoch() + kSecondsPerDay;
        setLocalDate(p, p.Taraget_timing);
        p.strFont_timing = defaultClockFont();
        p.FontSize_timing = 9;
        p.UnitClr_timing = 0;
        p.FontClr_timing = 0;
        p.TimingMode_timing = 0;
        p.FontX_timing = 0;
        p.FontY_timing = 0;
        p.BackX_timing = 0;
        p.BackY_timing = 0;
        p.Cumulative_timing = 1;
        p.VAlign_timing = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override
    {
        TimingItemParams& p = m_block;
        countFields(reader, p);
        // Files written before the six date fields existed hold the target alone.
        if (p.nYear == 0 && p.nMonth == 0 && p.nDay == 0 && p.nHour == 0 && p.nMin == 0 &&
            p.nSec == 0)
            setLocalDate(p, p.Taraget_timing);
    }

    void writeFields(const ParamWriter& writer) const override { countFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override { checkBorderAndRect(m_block, env); }
};

} // namespace

std::unique_ptr<RegionParams> makeCountRegionParams()
{
    return std::make_unique<CountRegionParams>();
}
