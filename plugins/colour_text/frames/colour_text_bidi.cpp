#include "plugins/colour_text/frames/colour_text_bidi.h"

#include <fribidi.h>

#include <deque>

namespace colour_text {

namespace {

// Odd embedding levels run right to left.
std::vector<bool> rightToLeftFlags(const std::vector<char32_t>& text)
{
    const auto length = FriBidiStrIndex(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    std::vector<bool> flags(text.size(), false);
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0)
        return flags; // left to right throughout when the levels cannot be had
    for (std::size_t i = 0; i < text.size(); ++i)
        flags[i] = (levels[i] & 1) != 0;
    return flags;
}

} // namespace

std::vector<int> DisplayOrder(const std::vector<char32_t>& text, int drawnCount)
{
    std::vector<int> order;
    if (text.size() < 2) {
        for (int i = 0; i < drawnCount && i < int(text.size()); ++i)
            order.push_back(i);
        return order;
    }
    const std::vector<bool> rightToLeft = rightToLeftFlags(text);
    std::deque<int> line;
    std::size_t insertAt = 0;
    for (int i = 0; i < drawnCount && i < int(text.size()); ++i) {
        if (rightToLeft[std::size_t(i)]) {
            line.push_front(i);
            insertAt = 0;
        } else {
            line.insert(line.begin() + std::ptrdiff_t(insertAt), i);
            ++insertAt;
        }
    }
    return {line.begin(), line.end()};
}

} // namespace colour_text
