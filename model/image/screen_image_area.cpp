#include "model/image/screen_image_area.h"

#include "model/image/screen_image_buffer.h"
#include "plugin-api/item/area_kind.h"

#include <algorithm>

namespace {

constexpr int kMinimumSize = 8; // the controller draws no area narrower or lower than 8 dots
constexpr std::uint32_t kNoTextEffect = 0xFFFF;
constexpr int kMagicBorderFlag = 2;

// The 16-bit value of a rectangle edge or size; the sum is taken in 64 bits before the clamp.
std::uint32_t clampedDots(qint64 value, qint64 minimum)
{
    return std::uint32_t(std::max(value, minimum));
}

} // namespace

BorderPlanes BuildBorderPlanes(const AreaImageFields& fields)
{
    if (fields.borderType == 0)
        return {BorderPlanes::NoPattern, {}};
    return borderPatternPlanes({fields.typeMagic, fields.indexPurityMagic, fields.colorPurityMagic,
                                fields.indexMotleyMagic, fields.indexTricolorMagic,
                                fields.customBorderData});
}

char areaItemCode(int kind)
{
    static constexpr char codes[] = {'0', '0', '1', '2', '3', '4', '5', '1', '1', '1', '6', '7'};
    return isAreaKind(kind) ? codes[kind - 1] : '\0';
}

void appendAreaBlock(ImageBuffer& image, const AreaBlock& area)
{
    const qsizetype start = image.size();
    image.appendZeros(kAreaHeaderLength);
    const AreaImageFields& fields = area.fields;
    // The controller draws the border inside the rectangle; the item gets what is left.
    const qint64 border = fields.borderType != 0 ? fields.widthMagic : 0;
    image.put8(start + 1, std::uint8_t(areaItemCode(area.kind)));
    image.put16(start + 2, clampedDots(area.rect.x + border, 0));
    image.put16(start + 4, clampedDots(area.rect.y + border, 0));
    image.put16(start + 6, clampedDots(area.rect.width - 2 * border, kMinimumSize));
    image.put16(start + 8, clampedDots(area.rect.height - 2 * border, kMinimumSize));

    const bool text = isTextAreaKind(area.kind);
    const AreaImageFields::Text effects =
        text ? fields.text.value_or(AreaImageFields::Text{}) : AreaImageFields::Text{};
    if (text) {
        image.put8(start + 10, std::uint32_t(effects.vAlign));
        image.put8(start + 11, std::uint32_t(effects.showMode));
        image.put16(start + 12, std::uint32_t(effects.showTime));
        image.put8(start + 14, std::uint32_t(effects.clearMode));
        image.put16(start + 15, std::uint32_t(effects.clearTime));
        image.put16(start + 24, std::uint32_t(effects.effectParameter));
        image.put16(start + 30, std::uint32_t(effects.dwellTime));
    } else {
        image.put16(start + 24, kNoTextEffect);
    }

    if (area.borderPlanes) {
        image.put8(start + 17, fields.borderType >= 1 ? kMagicBorderFlag : 0);
        image.put8(start + 18, std::uint32_t(fields.widthMagic));
        image.put8(start + 19, std::uint32_t(fields.lengthMagic));
        image.put8(start + 20, std::uint32_t(fields.effectMagic));
        image.put8(start + 21, std::uint32_t(fields.speedMagic));
        image.put16(start + 22, std::uint32_t(area.borderPlanes->size()));
    }
    image.put32(start + 32, std::uint32_t(area.content.size()));
    image.putImageOffset(start + 36, start + kAreaHeaderLength);

    image.append(area.content);
    if (area.borderPlanes)
        image.append(*area.borderPlanes);
    image.put32(start + 26, std::uint32_t(image.size() - start));
    if (text)
        image.append(QByteArrayView(reinterpret_cast<const char*>(effects.background.data()),
                                    qsizetype(effects.background.size())));
}
