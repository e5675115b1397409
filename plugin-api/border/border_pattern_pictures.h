#pragma once

// The pictures of magic-border patterns and the bit planes the controller draws borders from, in
// one place for the program (the borders of programs and areas in the screen image) and the
// plug-ins (the border plug-in's pattern entries and settings window, the item editors' border
// buttons). Nothing here keeps state: any thread may call it.
//
// A plane is the picture's rows, top first, each (width + 7) / 8 bytes with the leftmost dot in
// the most significant bit and the unused bits of its last byte 0; a dot is lit in a plane when
// its colour channel is 127 or more.
//
// Custom pattern bytes, as the border editors store a pattern the user drew: the pixel rows, top
// row first, 3 bytes a pixel (blue, green, red), each row padded with zero bytes to a multiple of
// 4, followed by the width (length along the edge) and the height (thickness) as 32-bit
// big-endian numbers. The custom border editor draws at most 64 by 12; bytes of any other size
// come from a damaged file and hold no pattern anywhere (no picture, no planes, no strip).

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture of built-in pattern `index` of `kind` (BorderPatternKind) in the resource folder
// `folder`, in Format_RGB32. Null when the pattern is not in the catalogue; null, and logged, when
// its file is missing, damaged or not of the pattern's size (its planes would not match the
// border's width and length).
QImage borderPatternPicture(const QString& folder, int kind, int index);

// Appends the red, green and blue planes of `bitmap` to `out`; returns the bytes appended (0 for a
// null picture).
int BitmapToBitRows(const QImage& bitmap, QByteArray& out);

// The largest custom pattern: 64 dots along the edge, 12 across it.
constexpr int kMaxCustomBorderWidth = 64;
constexpr int kMaxCustomBorderHeight = 12;

// The picture (Format_RGB32) of custom pattern bytes; null when the bytes hold no such pattern:
// fewer than 8 bytes, a width outside 1..64 or a height outside 1..12, or pixel bytes that are not
// exactly the rows the stored width and height call for.
QImage customBorderPicture(const QByteArray& bytes);

// The width of the strip that shows a custom pattern on a border button, in dots: the longest
// pattern fills it.
constexpr int kCustomPreviewWidth = kMaxCustomBorderWidth;

// The strip that shows a custom pattern: 64 dots wide and as high as the pattern, light grey
// (0xEE in every channel) with the pattern centred, starting at dot (64 - width) / 2. Null when the
// bytes hold no pattern.
QImage customBorderPreview(const QByteArray& bytes);
