#pragma once

// The order in which the characters of a multi-colour text line stand on the screen. The line is
// cut into runs of one direction (the embedding levels of a left-to-right paragraph); the runs
// are walked in logical order with one insertion point: a left-to-right character goes in at the
// point, which moves behind it; a right-to-left character goes in at the front of the line,
// which becomes the point. Logical "ab", right-to-left "XY", "cd" stand as c d Y X a b; a line
// without right-to-left characters keeps its order.

#include <vector>

namespace colour_text {

// The positions of `text` (code points) in display order. Only positions below `drawnCount`, the
// characters that have a glyph, are placed; the others are left out.
std::vector<int> DisplayOrder(const std::vector<char32_t>& text, int drawnCount);

} // namespace colour_text
