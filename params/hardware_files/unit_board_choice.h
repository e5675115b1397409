#pragma once

// The unit boards the basic page offers besides the built-in list: the custom sizes of its second
// combo box and the four preset buttons that pick built-in boards by number.
//
// A screen stores its unit board as `nUnitID`: 0..kCustomUnitIdBase-1 is the ID of a built-in
// board, kCustomUnitIdBase + n the n-th custom size.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

constexpr int kCustomUnitIdBase = 800;

// "8 X 8", "16 X 8", ... "128 X 32", in the combo box's order.
const QStringList& customUnitSizeTexts();

struct CustomUnitBoard
{
    int width = 0;
    int height = 0;
};

// Reads an entry of the custom list: the width is the number before the character in front of "X",
// the height the number after the character behind it. Empty when there is no "X" or a side lies
// outside 1..kMaxUnitBoardSide (unit_board_info.h): such an entry changes nothing.
std::optional<CustomUnitBoard> ParseCustomSize(QStringView text);
// The `unitBoardId` of the custom entry at `index`.
inline int customUnitId(int index)
{
    return kCustomUnitIdBase + index;
}

// A preset button: its control, its label (the same in every language) and the built-in board it
// picks.
struct UnitBoardPreset
{
    int controlId = 0;
    const char16_t* label = u"";
    int unitId = 0;
};
// 1375 "P10" -> 1, 1376 "P16" -> 3, 1377 "Φ3.75(Φ5)" -> 2, 1378 "P10(08)" -> 5.
std::span<const UnitBoardPreset> unitBoardPresets();
// The preset control of a built-in board number; 0 when no preset picks it.
int presetControlForUnit(int unitId);
