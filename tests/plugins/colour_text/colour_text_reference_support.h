#pragma once

// A multi-colour text area worked out from the controller's rules alone, beside the plug-in: the
// LED face's letters from its dot tables (one dot a pixel at 6 pt, two at 12 pt), laid out on the
// area's byte grid, the static, blink, typewriter and stack-from-the-right effects, the hollow and
// stroke passes, and both block layouts. The outside checks compare `lxtool colour-text` with it,
// so nothing here calls the plug-in or draws with Qt.

#include <QByteArray>
#include <QString>

#include <vector>

namespace colourref {

// A run of the LED face: `text` of letters the table holds, `dotSize` 1 (6 pt) or 2 (12 pt),
// lit in the planes of `colourPlanes` (bit 0 red, 1 green, 2 blue).
struct Run
{
    QString text;
    int dotSize = 1;
    unsigned colourPlanes = 1;
};

struct Area
{
    int colorType = 0;
    int x = 0, y = 0, width = 16, height = 8, border = 0;
    int effect = 13; // 7, 9, 10 or 13
    int pages = 30;
    int speed = 50;
    int delay = 0;
    int enablePlayTimes = 0;
    int playTimes = 10;
    bool hollow = false;
    bool stroke = false;
    int strokeColor = 0;
    bool swapGreenBlue = false;
};

// The frame block (`send` false) or the send data of `runs` in `area`.
QByteArray expectedBlock(const Area& area, const std::vector<Run>& runs, bool send);

// The RTF of `runs` in LX_Font, left aligned, as a text file holds it.
QByteArray rtfText(const std::vector<Run>& runs);

} // namespace colourref
