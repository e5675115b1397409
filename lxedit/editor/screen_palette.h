#pragma once

// The text colours a screen can show, as the editor offers them: one-colour screens red only,
// two-colour screens red, green and yellow, full-colour screens also blue, magenta, cyan and
// white.

#include <QRgb>
#include <QStringView>

#include <vector>

struct ScreenColour
{
    QRgb rgb = 0;
    // The language key of its name.
    QStringView key;
};

std::vector<ScreenColour> screenColours(int colorType);
