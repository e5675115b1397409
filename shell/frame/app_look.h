#pragma once

// The application looks the View menu offers (commands 205..219), as Qt styles and palettes.

#include <QPalette>
#include <QString>

constexpr unsigned kFirstLook = 205;
constexpr unsigned kLastLook = 219;

struct LookPreset
{
    bool changesStyle = false; // false: the look leaves style and palette as they are
    QString styleName;         // a Qt style key, e.g. "Fusion"
    QPalette palette;
};

// The preset of `look`; a look outside 205..219 changes nothing.
LookPreset lookPreset(unsigned look);
// Applies the preset of `look` to the running application.
void applyLookPreset(unsigned look);
