#pragma once

// Reads the outline part of DefineShape 1-4 (after the character id) into a Shape: its style
// arrays and its edges, assembled into one closed path per fill style and one path per line
// style. An edge carries fill style 1 on its left as drawn and fill style 0 on its right, so the
// fill-0 edges are turned round before the edges of each style are chained into outlines.

#include "swf/movie.h"
#include "swf/reading/byte_reader.h"

#include <optional>

namespace swf {

// `version` is 1 to 4 for DefineShape to DefineShape4. Every style, and every path element the
// shape's outlines hold (an edge once for each style it is drawn with, a curve as three), is taken
// from `elementAllowance`; reading stops when it runs out. Null when the records do not hold
// together or the allowance ran out (then below zero).
std::optional<Shape> readShape(ByteReader& reader, int version, qint64& elementAllowance);

} // namespace swf
