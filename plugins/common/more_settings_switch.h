#pragma once

// The "more settings" switch under an item page's rectangle: a check box and beside it a caption
// that takes a click as well. The page styles the caption, sets their texts and keeps the check
// box in step with the settings it shows or hides.

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QWidget;

struct MoreSettingsSwitch
{
    QCheckBox* check = nullptr;
    QLabel* caption = nullptr;
    // The two side by side, the caption taking the width that is left; the page places it.
    QHBoxLayout* row = nullptr;
};

// Builds the switch under `parent`; a click on the check box, or one released on the caption,
// calls `toggle`.
MoreSettingsSwitch AddMoreSettingsSwitch(QWidget* parent, const std::function<void()>& toggle);
