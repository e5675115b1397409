#include "plugins/temperature/temperature_render.h"

#include "plugins/clock_common/clock_planes.h"
#include "plugins/clock_common/clock_send_bytes.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace temperature {

using clock_common::putBigEndian;
using clock_common::sendColorByte;
using item_frame::kTempTraits;

namespace {

constexpr int kFahrenheit = 1;
// The sample reading of the preview, before the correction.
constexpr int kSampleCelsius = 16;
constexpr int kSampleFahrenheit = 61;
// The controller reads the correction's sign from this bit.
constexpr std::uint8_t kNegativeCorrection = 0x80;

// The colour the preview draws an index in: white is drawn a little short of full blue, and an
// index outside the list draws yellow.
QRgb drawingColor(int index)
{
    if (index == 6)
        return qRgb(255, 255, 239);
    if (index < 0 || index >= item_frame::kClockColorCount)
        return qRgb(255, 255, 0);
    return item_frame::colorOfIndex(index);
}

void writeHeader(QByteArray& data, const TempItemParams& p, const RegionDisplayInfo& display,
                 const TempGlyphCells& glyphs, quint32 glyphOffset)
{
    data[0] = char(p.UnitType);
    data[1] = 3;
    data[2] = sendColorByte(p.FontClr, display);
    data[3] = sendColorByte(p.UnitClr, display);
    putBigEndian(data, 4, quint32(p.LeveX), 2);
    putBigEndian(data, 6, quint32(p.VertY), 2);
    data[8] = char(CorrectionByte(p.TemperatureCorrection));
    putBigEndian(data, 9, quint32(glyphs.digitWidth), 2);
    putBigEndian(data, 11, quint32(glyphs.cellHeight), 2);
    putBigEndian(data, 13, quint32(glyphs.unitWidth), 2);
    putBigEndian(data, 15, glyphOffset, 4);
    data[19] = 0;
}

// One line of the sample reading with its top left at (x, y) of the picture; a line wholly
// outside the picture is not drawn (a damaged position may lie anywhere).
void drawLine(QPainter& painter, const QFont& font, const QString& text, qint64 x, qint64 y,
              QRgb color)
{
    const QSizeF size = item_frame::clockTextSize(font, text);
    const QPaintDevice& picture = *painter.device();
    if (x >= picture.width() || y >= picture.height() || x + size.width() <= 0 ||
        y + size.height() <= 0)
        return;
    // The text is laid out from its top left; the rectangle reaches the picture's far edges.
    const QRect rect(int(x), int(y), int(picture.width() - x), int(picture.height() - y));
    painter.setPen(QColor(color));
    item_frame::drawClockText(painter, rect, font, text, Qt::AlignLeft);
}

} // namespace

int HeldCorrection(const TempItemParams& params)
{
    return std::clamp(params.TemperatureCorrection, -kLargestCorrection, kLargestCorrection);
}

std::uint8_t CorrectionByte(int correction)
{
    const int held = std::clamp(correction, -kLargestCorrection, kLargestCorrection);
    return held >= 0 ? std::uint8_t(held) : std::uint8_t(kNegativeCorrection + std::abs(held));
}

std::vector<std::uint8_t> SendBackgroundPlanes(const TempItemParams& params,
                                               const RegionDisplayInfo& display,
                                               item_frame::EditorLibraryBinding* library)
{
    const int border = TempBorderWidth(params);
    const QImage inside = DrawFixedText(params, display, library, params.rect.AreaW - 2 * border,
                                        params.rect.AreaH - 2 * border);
    return clock_common::packOnByteGrid(inside, params.rect.PointX + border, display.nColorType,
                                        clock_common::planeThreshold(kTempTraits, display),
                                        clock_common::sendPlaneExchange(kTempTraits, display))
        .planes;
}

QByteArray BuildTempSendData(const TempItemParams& params, const RegionDisplayInfo& display,
                             item_frame::EditorLibraryBinding* library)
{
    const std::vector<std::uint8_t> planes = SendBackgroundPlanes(params, display, library);
    const TempGlyphCells glyphs = DrawTempGlyphs(params);
    QByteArray data(kSendHeaderSize, '\0');
    writeHeader(data, params, display, glyphs, quint32(kSendHeaderSize + planes.size()));
    data.append(reinterpret_cast<const char*>(planes.data()), qsizetype(planes.size()));
    data += glyphs.cells;
    return data;
}

QString SampleReading(const TempItemParams& params)
{
    const int sample = params.UnitType == kFahrenheit ? kSampleFahrenheit : kSampleCelsius;
    return QString::number(HeldCorrection(params) + sample);
}

QString UnitSign(const TempItemParams& params)
{
    return params.UnitType == kFahrenheit ? kUnitGlyphs.mid(1, 1) : kUnitGlyphs.left(1);
}

QImage DrawPreviewImage(const TempItemParams& params, const RegionDisplayInfo& display,
                        item_frame::EditorLibraryBinding* library)
{
    const int border = TempBorderWidth(params);
    QImage picture = DrawFixedText(params, display, library, params.rect.AreaW - 2 * border,
                                   params.rect.AreaH - 2 * border);
    if (picture.isNull())
        return picture;
    const QFont font = TempFont(params);
    const QString reading = SampleReading(params);
    // A centred position (255) is drawn where it says: only the controller centres the reading.
    const qint64 unitX =
        qint64(params.LeveX) + qint64(item_frame::clockTextSize(font, reading).width());
    QPainter painter(&picture);
    drawLine(painter, font, reading, params.LeveX, params.VertY, drawingColor(params.FontClr));
    drawLine(painter, font, UnitSign(params), unitX, params.VertY, drawingColor(params.UnitClr));
    return picture;
}

std::optional<TempPreview> RenderTempPreview(const TempItemParams& params,
                                             const RegionDisplayInfo& display,
                                             item_frame::EditorLibraryBinding* library)
{
    const auto area = item_frame::previewArea(kTempTraits, params.rect, TempBorderWidth(params));
    if (!area)
        return std::nullopt;
    TempPreview preview;
    preview.area = *area;
    // The preview's canvas starts at the area's own x, border included.
    preview.planes = clock_common::packOnByteGrid(
                         DrawPreviewImage(params, display, library), params.rect.PointX,
                         display.nColorType, clock_common::planeThreshold(kTempTraits, display))
                         .planes;
    return preview;
}

} // namespace temperature
