#pragma once

// The built-in magic-border patterns, as the program (program and area borders in the screen
// image) and the border plug-in (its pattern lists, GetPatternInfo, CreatePatternBitmap) both know
// them. Patterns are numbered from 0 within their kind. A pattern's width is its thickness in dots
// (the height of its picture), its length the repeat along the edge (the width of its picture).
// Every picture is a 24-bit bitmap in the program's resource folder, named by its resource number;
// scripts/make-border-patterns draws them.

#include <QString>

#include <optional>

// The kinds of built-in patterns; the custom pattern is the user's and has no picture here.
enum BorderPatternKind : int {
    kPurityPatterns = 0,   // one colour, chosen by the user
    kMotleyPatterns = 1,   // many colours
    kTricolorPatterns = 2, // red, green and yellow
};

struct BorderPatternInfo
{
    int resource = 0; // the picture's resource number
    int width = 0;    // dots across the border
    int length = 0;   // dots along the border
};

// The first tricolour pattern of the widest group (9 dots); from it on, each pattern's length is
// its own rather than the common 32.
constexpr int kFirstLongTricolor = 125;

// The number of patterns of `kind`: 110 purity, 74 motley, 137 tricolour; 0 for another kind.
int borderPatternCount(int kind);

// Pattern `index` of `kind`; none outside the catalogue.
std::optional<BorderPatternInfo> borderPatternInfo(int kind, int index);

// The file of the picture with resource number `resource`, relative to the resource folder.
QString borderPatternFile(int resource);
