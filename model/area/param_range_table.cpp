#include "model/area/param_range_table.h"

#include <array>

namespace {

struct Row
{
    const char* name;
    ParamRange range;
};

// clang-format off
constexpr std::array kRows = std::to_array<Row>({
    // Common to every kind.
    {"Ptr", {16384, 2147483647}}, {"BorderType", {0, 2}},
    // The border dialog offers four border types, seven pure colours, 106 purity and 125
    // tricolour patterns (and the catalogue holds 110 and 137); every value it offers must survive
    // a reload.
    {"TypeMagic", {0, 3}}, {"SpeedMagic", {0, 100}}, {"EffectMagic", {0, 100}},
    {"IndexPurityMagic", {0, 109}}, {"ColorPurityMagic", {0, 6}}, {"IndexMotleyMagic", {0, 100}},
    {"WidthMagic", {0, 100}}, {"LengthMagic", {0, 100}}, {"IndexTricolorMagic", {0, 136}},
    {"BorderDataLength", {0, 100}}, {"CustomBorderDataLength", {0, 4096}}, {"X", {0, 4096}},
    {"Y", {0, 4096}}, {"Width", {16, 4096}}, {"Height", {8, 4096}},
    {"DataLength", {0, 2147483647}}, {"VAlign", {0, 3}}, {"Bool", {0, 1}},
    {"StrokeColor", {0, 7}}, {"ColorThreshold", {0, 255}},
    // Multi-colour text.
    {"CW_indexBackgroundColor", {0, -1}}, {"CW_StretchRate", {0, 4096}},
    {"CW_VerticalPosition", {0, 4096}}, {"CW_Effect", {0, 4096}}, {"CW_Delay", {0, 4096}},
    {"CW_Speed", {0, 999}}, {"CW_PlayTimes", {0, 4096}}, {"CW_BackgroundColorFilter", {0, -1}},
    {"CW_BackgroundSelectLength", {0, 1040}}, {"CW_BackgroundConfigFileNameLength", {0, 1040}},
    {"CW_Pages", {0, 4096}}, {"CW_SelectPage", {0, 4096}},
    // Text.
    {"TEX_ShowMode", {0, 204}}, {"TEX_ShowTime", {1, 200}}, {"TEX_ClearMode", {0, 204}},
    {"TEX_ClearTime", {1, 200}}, {"TEX_DwellTime", {0, 255}}, {"TEX_FilePathLength", {0, 1040}},
    {"TEX_indexBackgroundColor", {0, 100}}, {"TEX_StretchRate", {0, 4096}},
    {"TEX_VerticalPosition", {0, 4096}}, {"TEX_PageCount", {1, 4096}},
    {"TEX_SelectPage", {1, 4096}},
    // Hypertext. The block holds 100 pages, and an area that fills them must survive a reload.
    {"HYP_dispEffect", {0, 204}}, {"HYP_dispSpeed", {1, 200}}, {"HYP_clearEffect", {0, 204}},
    {"HYP_clearSpeed", {1, 200}}, {"HYP_dwellTime", {0, 255}}, {"HYP_type", {-1, 1}},
    {"HYP_SelectItem", {0, 99}}, {"HYP_ItemCount", {0, 100}},
    // Analog clock.
    {"DIA_cHourRadius", {0, 9}}, {"DIA_cSecondRadius", {0, 9}}, {"DIA_cHourWidth", {0, 9}},
    {"DIA_cMinuteWidth", {0, 9}}, {"DIA_cSecondWidth", {0, 9}}, {"DIA_nBackX", {-4096, 4096}},
    {"DIA_nBackY", {-4096, 4096}}, {"DIA_nHourRadiusClr", {0, 7}},
    {"DIA_nSecodeRadiusClr", {0, 7}}, {"DIA_nHourWidthClr", {0, 7}},
    {"DIA_nMinuteWidthClr", {0, 7}}, {"DIA_nSecodeWidthClr", {0, 7}},
    {"DIA_nHourDiff", {-24, 24}}, {"DIA_nMinuteDiff", {-59, 59}}, {"DIA_cDialMode", {0, 100}},
    {"DIA_cFontSize", {0, 300}}, {"DIA_nWeekIndex", {0, 300}}, {"DIA_nWeekClrIndex", {0, 7}},
    {"DIA_nYearClrIndex", {0, 7}}, {"DIA_cDialClrIndex", {0, 7}}, {"DIA_cDialClr", {0, 7}},
    {"DIA_nWeekFontSize", {0, 300}}, {"DIA_nYearFontSize", {0, 300}}, {"DIA_nBold", {0, 127}},
    {"DIA_nUnderline", {0, 127}}, {"DIA_nUearType", {0, 127}}, {"DIA_nYearType", {0, 127}},
    {"DIA_nWeekPosX", {-4096, 4096}}, {"DIA_nYearPosX", {-4096, 4096}},
    {"DIA_nWeekPosY", {-4096, 4096}}, {"DIA_nYearPosY", {-4096, 4096}},
    // Calendar.
    {"CAL_nJieqiColor", {0, 7}}, {"CAL_nTianganColor", {0, 7}}, {"CAL_nNongliColor", {0, 7}},
    {"CAL_nTextColor", {0, 7}}, {"CAL_nFontSize", {0, 300}}, {"CAL_nShowType", {0, 100}},
    {"CAL_nLanguage", {0, 100}}, {"CAL_JieriCount", {0, 4096}},
    // Excel.
    {"EXC_dispEffect", {0, 204}}, {"EXC_dispSpeed", {1, 200}}, {"EXC_clearEffect", {0, 204}},
    {"EXC_clearSpeed", {1, 200}}, {"EXC_dwellTime", {0, 86400}}, {"EXC_Item.PageCount", {1, 1}},
    {"EXC_ContinueMoveUpSpeed", {1, 200}}, {"EXC_PageCount", {1, 4096}},
    {"EXC_SelectPage", {1, 4096}},
    // Flash.
    {"FLA_dispEffect", {0, 204}}, {"FLA_dispSpeed", {1, 200}}, {"FLA_clearEffect", {0, 204}},
    {"FLA_clearSpeed", {1, 200}}, {"FLA_dwellTime", {0, 0}}, {"FLA_Item.PageCount", {1, 1}},
    {"FLA_PageCount", {1, 4096}}, {"FLA_SelectPage", {1, 4096}}, {"FLA_nIndexFPS", {0, 9}},
    {"FLA_nIndexFrameCount", {0, 19}}, {"FLA_nRecordTime", {0, 15}},
});
// clang-format on

} // namespace

void ParamRangeTable::InitParamRanges()
{
    m_rows.clear();
    for (const Row& row : kRows)
        m_rows.emplace(row.name, row.range);
}

const ParamRange* ParamRangeTable::find(std::string_view name) const
{
    const auto row = m_rows.find(name);
    return row != m_rows.end() ? &row->second : nullptr;
}

bool ParamRangeTable::inRange(std::string_view name, std::int32_t value) const
{
    const ParamRange* range = find(name);
    return !range || (value >= range->min && value <= range->max);
}

void ParamRangeTable::check(std::string_view name, std::int32_t& value, std::int32_t reset) const
{
    if (!inRange(name, value))
        value = reset;
}

void ParamRangeTable::checkUnsigned(std::string_view name, std::int32_t& value,
                                    std::int32_t reset) const
{
    const ParamRange* range = find(name);
    const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    if (range && (bits(value) < bits(range->min) || bits(value) > bits(range->max)))
        value = reset;
}

void ParamRangeTable::check(std::string_view name, std::uint8_t& value, std::uint8_t reset) const
{
    std::int32_t widened = value;
    check(name, widened, reset);
    value = static_cast<std::uint8_t>(widened);
}
