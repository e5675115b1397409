#pragma once

// Magic-border patterns turned into the bit planes the controller draws them from: three planes of
// equal size (red, green, blue), each the pattern's rows top to bottom in the layout of
// BitmapToBitRows (plugin-api/border/border_pattern_pictures.h). Programs
// (CProgram::BuildBorderPattern) and areas (BuildBorderPlanes) both take their planes from here.

#include <QByteArray>
#include <QImage>

// A magic border's pattern choice, as programs and areas keep it.
struct BorderPattern
{
    int typeMagic = 0; // 0 purity, 1 motley, 2 custom, 3 tricolour
    int indexPurity = 0;
    int colorPurity = 0; // 0 red, 1 green, 2 yellow, 3 blue, 4 magenta, 5 cyan, 6 white
    int indexMotley = 0;
    int indexTricolor = 0;
    QByteArray custom; // the user-drawn pattern (customBorderPicture, border_pattern_pictures.h)
};

struct BorderPlanes
{
    enum Status {
        Planes,    // `planes` holds the pattern
        NoPattern, // no magic border, or a custom pattern without bytes
        Damaged,   // custom bytes that hold no pattern, or planes too long for a 16-bit length
        Missing,   // a built-in pattern outside the catalogue, or its picture cannot be read
    };
    Status status = Planes;
    QByteArray planes;
};

// The planes of `pattern`: a built-in pattern's from its picture, a custom one's from its bytes. A
// purity pattern's dots go into the planes that the bits of colour + 1 select: bit 0 red, bit 1
// green, bit 2 blue.
BorderPlanes borderPatternPlanes(const BorderPattern& pattern);

// Exchanges the second and third of three equal planes: on full-colour screens with the
// application setting bSwapBG the controller takes border planes as red, blue, green.
void swapBlueGreenPlanes(QByteArray& planes);
