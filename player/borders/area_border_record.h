#pragma once

// AreaBorderRecord: the magic border of one area as a border animation thread of a preview draws
// it around the area's rectangle. The program editor builds one for each area that has a border
// pattern of its own when it prepares a preview; the preview's threads only read it, and each
// keeps the record alive while it runs (shared ownership), so that a thread that ends late never
// reads a freed pattern.

#include <QByteArray>

struct AreaBorderRecord
{
    // Pattern rows, the width of the border in LEDs.
    int thickness = 0;
    // Bits in each pattern row.
    int patternLength = 0;
    // 0 clockwise, 1 anticlockwise, 2 blink.
    int effect = 0;
    // The index into the border speed list.
    int speed = 0;
    // Thickness rows of (patternLength + 7) / 8 bytes for each of the red, green and blue planes,
    // the planes one after another; the most significant bit of a byte is the leftmost LED.
    QByteArray pattern;
    // The bordered rectangle in LEDs.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
