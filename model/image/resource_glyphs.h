#pragma once

// Built-in pattern pictures turned into the 1-bit planes that the controller draws magic borders
// from, in the layout of BitmapToBitRows (plugin-api/border/border_pattern_pictures.h), which the
// border plug-in shares.

#include <QByteArray>
#include <QString>

// Appends the planes of built-in pattern `index` of kind `mode` (BorderPatternKind) to `out`: of a
// purity pattern one plane, its red channel; of a motley or tricolour pattern three, red, green
// and blue. Returns how many bytes it appended: 0 when the pattern is not in the catalogue or its
// picture cannot be read (the picture is then logged). The pictures lie in the program's resource
// folder.
int LoadResourceGlyphs(int index, int mode, QByteArray& out);
// The same with the pictures of the resource folder `folder`.
int LoadResourceGlyphs(const QString& folder, int index, int mode, QByteArray& out);
