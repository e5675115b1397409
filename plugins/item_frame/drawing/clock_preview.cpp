#include "plugins/item_frame/drawing/clock_preview.h"

#include "plugin-api/item/item_params_common.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QtGlobal>
#include <algorithm>

#include <climits>

namespace item_frame {

namespace {

constexpr std::uint8_t kLit = 255;
// Unlit LEDs show grey, so that the screen's dots stay visible.
constexpr std::uint8_t kUnlit = 68;

struct Dot
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

Dot dotColour(const ItemPluginTraits& traits, int colorType, bool red, bool green, bool blue)
{
    const auto level = [](bool lit) { return lit ? kLit : kUnlit; };
    switch (colorType) {
    case 0:
        return red ? Dot{kLit, 0, 0} : Dot{kUnlit, kUnlit, kUnlit};
    case 1:
        if (!red && !green)
            return {kUnlit, kUnlit, kUnlit};
        return {red ? kLit : std::uint8_t(0), green ? kLit : std::uint8_t(0), 0};
    default:
        if (traits.fullColourDot == FullColourDotRule::LitChannelsOnly) {
            if (!red && !green && !blue)
                return {kUnlit, kUnlit, kUnlit};
            const auto lit = [](bool on) { return on ? kLit : std::uint8_t(0); };
            return {lit(red), lit(green), lit(blue)};
        }
        return {level(red), level(green), level(blue)};
    }
}

// The pixels of one LED in its d x d cell: the rest of the cell stays black, the gap between
// the screen's dots.
void writeDot(std::uint8_t* pixels, std::size_t stride, int row, int column, int dotSize, Dot dot)
{
    const auto put = [&](int y, int x) {
        std::uint8_t* pixel = pixels + std::size_t(y) * stride + std::size_t(x) * 3;
        pixel[0] = dot.red;
        pixel[1] = dot.green;
        pixel[2] = dot.blue;
    };
    if (dotSize == 1) {
        put(row, column);
    } else if (dotSize == 2) {
        put(2 * row, 2 * column);
    } else {
        put(3 * row, 3 * column);
        put(3 * row, 3 * column + 1);
        put(3 * row + 1, 3 * column);
        put(3 * row + 1, 3 * column + 1);
    }
}

bool planeBit(const std::vector<std::uint8_t>& planes, std::size_t planeStart, std::size_t index)
{
    const std::uint8_t byte = planes[planeStart + index / 8];
    return (byte & (0x80u >> (index % 8))) != 0;
}

} // namespace

std::optional<PreviewArea> previewArea(const ItemPluginTraits& traits, const ItemRect& rect,
                                       int borderWidth)
{
    PreviewArea area;
    area.width = rect.AreaW - 2 * borderWidth;
    area.height = rect.AreaH - 2 * borderWidth;
    if (area.width < 1 || area.height < 1) {
        if (!traits.previewsEmptyArea)
            return std::nullopt;
        area.width = std::max(area.width, 1);
        area.height = std::max(area.height, 1);
    }
    area.left = traits.previewLeftAtContent ? rect.PointX + borderWidth : rect.PointX;
    return area;
}

const std::uint8_t* ClockPreviewBuffer::expand(const ItemPluginTraits& traits,
                                               const std::vector<std::uint8_t>& planes,
                                               const PreviewArea& area, int colorType, int dotSize,
                                               int* outLength)
{
    *outLength = 0;
    m_pixels.clear();
    if (planes.empty() || dotSize < 1 || dotSize > 3 || colorType < 0 || colorType > 2 ||
        area.width < 1 || area.height < 1)
        return nullptr;
    const qint64 cells = qint64(dotSize) * dotSize * area.width * area.height;
    const std::size_t stride = (std::size_t(dotSize) * std::size_t(area.width) * 3 + 3) / 4 * 4;
    const qint64 paddedRows = qint64(stride) * dotSize * area.height;
    qint64 bufferSize = 16 * cells;
    qint64 reported = bufferSize;
    if (traits.previewLength == PreviewLengthRule::QuarterBuffer)
        reported = 4 * cells;
    else if (traits.previewLength == PreviewLengthRule::PaddedRows)
        bufferSize = reported = paddedRows;
    if (bufferSize > INT_MAX)
        return nullptr;
    m_pixels.assign(std::size_t(bufferSize), 0);

    const int offset = ((area.left % 8) + 8) % 8;
    const std::size_t planeRowBits = std::size_t((offset + area.width + 7) / 8) * 8;
    const std::size_t planeBytes = planes.size() / std::size_t(colorType + 1);
    for (int row = 0; row < area.height; ++row) {
        for (int column = 0; column < area.width; ++column) {
            const std::size_t bit = std::size_t(row) * planeRowBits + std::size_t(offset + column);
            if (bit / 8 >= planeBytes)
                break;
            const bool red = planeBit(planes, 0, bit);
            const bool green = colorType >= 1 && planeBit(planes, planeBytes, bit);
            const bool blue = colorType == 2 && planeBit(planes, 2 * planeBytes, bit);
            writeDot(m_pixels.data(), stride, row, column, dotSize,
                     dotColour(traits, colorType, red, green, blue));
        }
    }
    *outLength = int(reported);
    return m_pixels.data();
}

void ClockPreviewBuffer::clear()
{
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

} // namespace item_frame
