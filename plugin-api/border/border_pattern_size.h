#pragma once

// The width and length that a border record keeps beside its pattern choice, derived from the
// pattern: the controller and the preview draw a border of that many rings, each pattern row that
// many dots long. The border plug-in derives them for an area's border, the program parameter
// panel for a program's border; both from here.

#include <QByteArray>

#include <optional>

// What a border record says of its pattern.
struct PatternSize
{
    int width = 0;  // dots across the border
    int length = 0; // dots along the border

    bool operator==(const PatternSize&) const = default;
};

// Width and length of a purity or motley pattern from the catalogue; 0 and 0 outside it.
PatternSize catalogueSize(int kind, int index);

// Width and length that a border record keeps for tricolour pattern `index`: its group (0 outside
// the catalogue), and a length of 32 below index 125, else 40, but 41 for index 135.
PatternSize tricolorRecordSize(int index);

// The size that custom pattern bytes store at their end: the length is their width, the width
// their height. 0 and 0 when the bytes hold no pattern (border_pattern_pictures.h).
PatternSize customPatternSize(const QByteArray& bytes);

// The size of the pattern that border mode `mode` (border_choices.h) selects among the indexes
// and the custom bytes; none for a mode outside the four.
std::optional<PatternSize> borderRecordSize(int mode, int purityIndex, int motleyIndex,
                                            int tricolorIndex, const QByteArray& custom);
