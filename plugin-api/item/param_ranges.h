#pragma once

// The allowed range of every field of the area parameter blocks, by range name: the one list that
// the program's loaders check a project file against (model/area/params/param_range_table.h) and
// that the item editors keep their number fields to (plugins/common/ranged_number_edit.h), so that
// nothing an editor takes is changed by the next load. Range names are not XML keys: several fields
// share one row ("Bool", "ColorThreshold"), and prefixes separate like fields of different kinds
// ("TEX_" text, "HYP_" hypertext, "CW_" multi-colour text, "FLA_" Flash, "DIA_" analog clock,
// "CAL_" calendar, "EXC_" Excel).

#include <QIntValidator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

struct ParamRange
{
    std::int32_t min = 0;
    // -1 means no upper limit for the fields that are compared unsigned.
    std::int32_t max = 0;
};

struct ParamRangeRow
{
    const char* name;
    ParamRange range;
};

// clang-format off
inline constexpr std::array kParamRangeRows = std::to_array<ParamRangeRow>({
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

// The row of that exact (case-sensitive) name; null when there is none.
inline const ParamRange* findParamRange(std::string_view name)
{
    for (const ParamRangeRow& row : kParamRangeRows) {
        if (name == row.name)
            return &row.range;
    }
    return nullptr;
}

// The row's range as a number field offers it: a maximum of -1 (no upper limit) becomes the
// largest int. A name without a row gives the whole int range, which is what the store keeps.
inline ParamRange fieldRangeOf(std::string_view name)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    const ParamRange* row = findParamRange(name);
    if (row == nullptr)
        return {std::numeric_limits<std::int32_t>::min(), kLargest};
    return {row->min, row->max == -1 && row->min >= 0 ? kLargest : row->max};
}

// Holds a number field to a range: digits that take the number past it are refused as they are
// typed, and a number outside it (or none) is put to the nearest end when the field is left, after
// which `corrected` is called so that the user can be told.
class ParamRangeValidator : public QIntValidator
{
public:
    ParamRangeValidator(const ParamRange& range, QObject* parent,
                        std::function<void()> corrected = {})
        : QIntValidator(range.min, range.max, parent)
        , m_corrected(std::move(corrected))
    {
        // The field shows plain digits whatever the machine's language.
        setLocale(QLocale::c());
    }

    void fixup(QString& input) const override
    {
        bool number = false;
        const qlonglong value = input.trimmed().toLongLong(&number);
        const qlonglong nearest = number ? std::clamp<qlonglong>(value, bottom(), top()) : bottom();
        if (number && nearest == value)
            return;
        input = QString::number(nearest);
        if (m_corrected)
            m_corrected();
    }

private:
    std::function<void()> m_corrected;
};
