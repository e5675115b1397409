#include "params/hardware_files/unit_board_choice.h"

#include "params/hardware_files/unit_board_info.h"
#include "platform/crt_text.h"

using namespace Qt::StringLiterals;

namespace {

constexpr UnitBoardPreset kPresets[] = {
    {1375, u"P10", 1},
    {1376, u"P16", 3},
    {1377, u"\u03a63.75(\u03a65)", 2},
    {1378, u"P10(08)", 5},
};

} // namespace

const QStringList& customUnitSizeTexts()
{
    static const QStringList texts = {
        u"8 X 8"_s,   u"16 X 8"_s,  u"16 X 16"_s, u"20 X 10"_s, u"24 X 12"_s,  u"32 X 8"_s,
        u"32 X 16"_s, u"32 X 32"_s, u"40 X 20"_s, u"64 X 8"_s,  u"64 X 16"_s,  u"64 X 32"_s,
        u"96 X 8"_s,  u"96 X 16"_s, u"96 X 32"_s, u"128 X 8"_s, u"128 X 16"_s, u"128 X 32"_s,
    };
    return texts;
}

std::optional<CustomUnitBoard> ParseCustomSize(QStringView text)
{
    const qsizetype x = text.indexOf(u'X');
    if (x < 0)
        return std::nullopt;
    // The entries read "<width> X <height>": one blank on either side of the "X".
    const CustomUnitBoard board{wtoi(text.left(std::max<qsizetype>(x - 1, 0))),
                                wtoi(text.mid(std::min(x + 2, text.size())))};
    if (!isUnitBoardSide(board.width) || !isUnitBoardSide(board.height))
        return std::nullopt;
    return board;
}

std::span<const UnitBoardPreset> unitBoardPresets()
{
    return kPresets;
}

int presetControlForUnit(int unitId)
{
    for (const UnitBoardPreset& preset : kPresets) {
        if (preset.unitId == unitId)
            return preset.controlId;
    }
    return 0;
}
