#include "plugins/clock_common/clock_planes.h"

#include "plugin-api/region_records.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QPainter>

namespace clock_common {

namespace {

constexpr int kMinimumWidth = 8;
constexpr int kMinimumHeight = 6;

void setBit(std::uint8_t* row, int column)
{
    row[column / 8] |= std::uint8_t(0x80u >> (column % 8));
}

} // namespace

std::vector<std::uint8_t> packPlanes(const QImage& image, int colorType, int threshold,
                                     PlaneExchange exchange)
{
    const int width = image.width();
    const int height = image.height();
    if (colorType < 0 || colorType > 2 || width < kMinimumWidth || width % 8 != 0 ||
        height < kMinimumHeight)
        return {};
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(width) / 8;
    const std::size_t planeBytes = rowBytes * std::size_t(height);
    std::vector<std::uint8_t> planes(planeBytes * std::size_t(colorType + 1), 0);
    const bool exchanged = exchange == PlaneExchange::GreenBlue && colorType == 2;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::uint8_t* red = planes.data() + std::size_t(y) * rowBytes;
        std::uint8_t* green = red + planeBytes;
        std::uint8_t* blue = green + planeBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            if (qRed(pixel) >= threshold)
                setBit(red, x);
            if (colorType == 0)
                continue;
            if (exchanged) {
                if (qGreen(pixel) > threshold)
                    setBit(blue, x);
                if (qBlue(pixel) > threshold)
                    setBit(green, x);
                continue;
            }
            if (qGreen(pixel) >= threshold)
                setBit(green, x);
            if (colorType == 2 && qBlue(pixel) >= threshold)
                setBit(blue, x);
        }
    }
    return planes;
}

QImage placeOnByteGrid(const QImage& picture, int left)
{
    if (picture.isNull())
        return QImage();
    const int column = ((left % 8) + 8) % 8;
    QImage span(roundUpTo8(column + picture.width()), picture.height(), QImage::Format_RGB32);
    if (span.isNull())
        return span;
    span.fill(Qt::black);
    QPainter(&span).drawImage(column, 0, picture);
    return span;
}

GridPlanes packOnByteGrid(const QImage& picture, int left, int colorType, int threshold,
                          PlaneExchange exchange)
{
    const QImage span = placeOnByteGrid(picture, left);
    GridPlanes result;
    result.planes = packPlanes(span, colorType, threshold, exchange);
    if (result.planes.empty())
        return result;
    result.left = left - ((left % 8) + 8) % 8;
    result.rowBytes = span.width() / 8;
    result.rows = span.height();
    result.planeCount = colorType + 1;
    return result;
}

int planeThreshold(const item_frame::ItemPluginTraits& traits, const RegionDisplayInfo& display)
{
    return traits.planeThreshold > 0 ? traits.planeThreshold : display.nTextScan;
}

PlaneExchange sendPlaneExchange(const item_frame::ItemPluginTraits& traits,
                                const RegionDisplayInfo& display)
{
    return traits.exchangesSendPlanes && display.nColorType == 2 && display.bSwapBG
               ? PlaneExchange::GreenBlue
               : PlaneExchange::None;
}

} // namespace clock_common
