#pragma once

// Border patterns turned into the bit planes the controller draws magic borders from: three planes
// of equal size (red, green, blue), each the pattern's rows top to bottom, a row being
// (width + 7) / 8 bytes with the leftmost dot in the most significant bit.

#include <QByteArray>
#include <QImage>

#include <functional>

// The pictures of the built-in border patterns by kind (0 purity, a one-colour pattern; 1 motley;
// 2 tricolour) and index; a null picture when there is no such pattern.
using BorderPatternPictures = std::function<QImage(int kind, int index)>;

// A magic border's pattern choice, as programs and areas keep it.
struct BorderPattern
{
    int typeMagic = 0; // 0 purity, 1 motley, 2 custom, 3 tricolour
    int indexPurity = 0;
    int colorPurity = 0; // 0 red, 1 green, 2 yellow, 3 blue, 4 magenta, 5 cyan, 6 white
    int indexMotley = 0;
    int indexTricolor = 0;
    QByteArray custom; // the user-drawn pattern (customBorderPicture)
};

struct BorderPlanes
{
    enum Status {
        Planes,    // `planes` holds the pattern (empty when its picture is missing)
        NoPattern, // a custom pattern without bytes
        Damaged,   // custom bytes that hold no pattern, or planes too long for a 16-bit length
    };
    Status status = Planes;
    QByteArray planes;
};

// The picture of a custom pattern as the border editors store it: the pixel rows, top row first,
// 3 bytes a pixel (blue, green, red), each row padded with zero bytes to a multiple of 4, followed
// by the width and the height as 32-bit big-endian numbers. Null when the bytes hold no such
// pattern.
QImage customBorderPicture(const QByteArray& bytes);

// The three planes of `picture`: a dot is lit in a plane when its colour channel is 127 or more.
QByteArray pictureToPlanes(const QImage& picture);

// The planes of `pattern`. A purity pattern's dots (its red channel) go into the planes that the
// bits of colour + 1 select: bit 0 red, bit 1 green, bit 2 blue. With `swapBlueGreen` the second
// and third planes are exchanged.
BorderPlanes borderPatternPlanes(const BorderPattern& pattern,
                                 const BorderPatternPictures& pictures, bool swapBlueGreen);
