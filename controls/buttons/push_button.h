#pragma once

// The program's plain push button: drawn as usual, then veiled while hovered or pressed
// (overlay_button.h), with an optional progress fill that its owner sets.

#include "controls/buttons/overlay_button.h"

class CPushButton : public OverlayButton
{
public:
    using OverlayButton::OverlayButton;

protected:
    // Both 0 (the start) shows no progress; otherwise value / maximum of the width is filled.
    QRect progressRect(int maximum, int value) const override;
};
