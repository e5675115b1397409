#pragma once

// Pattern pictures turned into the 1-bit planes that the controller draws magic borders from. A
// plane is the picture's rows, top first, each (width + 7) / 8 bytes with the leftmost dot in the
// most significant bit and the unused bits of its last byte 0; a dot is lit in a plane when its
// colour channel is 127 or more.

#include <QByteArray>
#include <QString>

class QImage;

// Appends the planes of built-in pattern `index` of kind `mode` (BorderPatternKind) to `out`: of a
// purity pattern one plane, its red channel; of a motley or tricolour pattern three, red, green
// and blue. Returns how many bytes it appended: 0 when the pattern is not in the catalogue or its
// picture cannot be read (the picture is then logged). The pictures lie in the program's resource
// folder.
int LoadResourceGlyphs(int index, int mode, QByteArray& out);
// The same with the pictures of the resource folder `folder`.
int LoadResourceGlyphs(const QString& folder, int index, int mode, QByteArray& out);

// Appends the red, green and blue planes of `bitmap` to `out`; returns the bytes appended (0 for a
// null picture).
int BitmapToBitRows(const QImage& bitmap, QByteArray& out);
