#include "plugin-api/border/border_pattern_size.h"

#include "plugin-api/border/border_choices.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <QImage>

namespace {

constexpr int kTricolorRecordLength = 32;
constexpr int kLongTricolorRecordLength = 40;
// The one long tricolour pattern that records its own length.
constexpr int kLongestTricolor = 135;
constexpr int kLongestTricolorRecordLength = 41;

} // namespace

PatternSize catalogueSize(int kind, int index)
{
    const std::optional<BorderPatternInfo> pattern = borderPatternInfo(kind, index);
    return pattern ? PatternSize{pattern->width, pattern->length} : PatternSize{};
}

PatternSize tricolorRecordSize(int index)
{
    int length = kTricolorRecordLength;
    if (index == kLongestTricolor)
        length = kLongestTricolorRecordLength;
    else if (index >= kFirstLongTricolor)
        length = kLongTricolorRecordLength;
    const std::optional<BorderPatternInfo> pattern = borderPatternInfo(kTricolorPatterns, index);
    return {pattern ? pattern->width : 0, length};
}

PatternSize customPatternSize(const QByteArray& bytes)
{
    const QImage picture = customBorderPicture(bytes);
    return picture.isNull() ? PatternSize{} : PatternSize{picture.height(), picture.width()};
}

std::optional<PatternSize> borderRecordSize(int mode, int purityIndex, int motleyIndex,
                                            int tricolorIndex, const QByteArray& custom)
{
    switch (mode) {
    case kPurityMode:
        return catalogueSize(kPurityPatterns, purityIndex);
    case kMotleyMode:
        return catalogueSize(kMotleyPatterns, motleyIndex);
    case kCustomMode:
        return customPatternSize(custom);
    case kTricolorMode:
        return tricolorRecordSize(tricolorIndex);
    default:
        return std::nullopt;
    }
}
