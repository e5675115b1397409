#pragma once

// What the brightness dialog edits, apart from its widgets: the selected screen's brightness
// fields as the dialog shows them, the percentage beside each level, and the payload the
// controller takes. The controller knows three modes: a fixed level, its light sensor, or up to
// three levels that each begin at a time of day.

#include <QTime>

#include <array>

struct BrightnessSetting;
struct ScreenInfo;

constexpr int kBrightnessModeFixed = 0;
constexpr int kBrightnessModeSensor = 1;
constexpr int kBrightnessModeTimed = 2;
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 49;

// What the user sees of a level: the percentage of the brightest, truncated.
int brightnessPercent(int level);

struct BrightnessRow
{
    bool use = true;
    int level = kHighestLevel;
    QTime start{0, 0};
};

struct BrightnessForm
{
    int mode = kBrightnessModeFixed;
    int fixedLevel = kHighestLevel;
    std::array<BrightnessRow, 3> rows{};
};

// The screen's fields as the dialog shows them: a level outside 1..49 as the nearest level (the
// slider holds no other), a mode the controller does not know as the fixed level, its default.
BrightnessForm brightnessFormOf(const ScreenInfo& screen);
void storeBrightnessForm(const BrightnessForm& form, ScreenInfo& screen);
// Every row goes to the controller, whatever the mode and whether the row is in use.
BrightnessSetting brightnessSettingOf(const BrightnessForm& form);
