#include "plugins/count/count_render.h"

#include "plugins/clock_common/clock_fixed_text.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_send.h"
#include "plugins/count/count_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QPainter>

#include <array>

namespace count {

namespace {

// The inner area the count is drawn into: the area less its border, its left edge on the screen
// inside the border for the send data and at the area's own x for the preview.
struct InnerRect
{
    int left = 0;
    int width = 0;
    int height = 0;
};

InnerRect CountInnerRect(const TimingItemParams& item, bool preview)
{
    const int border = CountBorderWidth(item);
    return {item.rect.PointX + (preview ? 0 : border), item.rect.AreaW - 2 * border,
            item.rect.AreaH - 2 * border};
}

// The background text as the editor library renders it for the item's own area; a null picture
// when there is no library or text, or the library renders nothing.
QImage backgroundText(const TimingItemParams& item, const RegionDisplayInfo& display,
                      item_frame::EditorLibraryBinding* library)
{
    std::optional<EditorItemRecord> record = item_frame::editorItemRecord(&item, &display);
    return clock_common::renderFixedText(library, *record);
}

// Draws `text` at the pen, its line reaching the inner area's right and bottom edges.
void drawAtPen(QPainter& painter, const QFont& font, int pen, int top, const QSize& inner,
               const QString& text)
{
    const QRect line(pen, top, inner.width() - pen, inner.height() - top);
    if (text.isEmpty() || line.isEmpty())
        return;
    painter.save();
    painter.setClipRect(line);
    item_frame::drawClockText(painter, line, font, text, Qt::AlignLeft);
    painter.restore();
}

// The count at `nowSeconds`: each shown unit's digits one by one at the digit advance, then its
// unit word; the pen moves on in whole dots.
void drawCount(QPainter& painter, const TimingItemParams& item, qint64 nowSeconds,
               const QSize& inner)
{
    const QFont font = CountFont(item);
    const double advance = DigitAdvance(item, font);
    const std::array<QString, 4> words = WordsInOrder(GetUnitWords(item.Language_Tinming));
    const CountParts parts = FormatCountParts(item, nowSeconds);
    const std::array<QString, 4> texts = {parts.days, parts.hours, parts.minutes, parts.seconds};
    const std::array<int, 4> flags = {kShowDays, kShowHours, kShowMinutes, kShowSeconds};
    const int top = item.FontY_timing;
    int pen = item.FontX_timing;
    for (std::size_t unit = 0; unit < texts.size(); ++unit) {
        if ((item.Show_Mode_Tinming & flags[unit]) == 0)
            continue;
        painter.setPen(QColor(ColorIndexToRgb(item.FontClr_timing)));
        for (QChar digit : texts[unit]) {
            drawAtPen(painter, font, pen, top, inner, QString(digit));
            pen = int(pen + advance);
        }
        // Digits only: the words are not drawn, but their space stays between the units.
        if (item.Language_Tinming != kDigitsOnlyLanguage) {
            painter.setPen(QColor(ColorIndexToRgb(item.UnitClr_timing)));
            drawAtPen(painter, font, pen, top, inner, words[unit]);
        }
        pen = int(pen + clock_common::MeasureClockText(font, words[unit]).width + 1);
    }
}

} // namespace

int CountBorderWidth(const TimingItemParams& item)
{
    return item.border.BorderType ? item.border.WidthMagic : 0;
}

QRgb ColorIndexToRgb(int index)
{
    // The count's white is a little warmer than the other clocks', and an unknown index yellow.
    constexpr std::array<QRgb, 8> colors = {
        qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),   qRgb(0, 0, 255),
        qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 239), qRgb(0, 0, 0)};
    return index >= 0 && index < int(colors.size()) ? colors[std::size_t(index)]
                                                    : qRgb(255, 255, 0);
}

CountPlanes RenderCountPlanes(const TimingItemParams& item, const RegionDisplayInfo& display,
                              qint64 nowSeconds, bool preview,
                              item_frame::EditorLibraryBinding* library)
{
    const InnerRect inner = CountInnerRect(item, preview);
    if (inner.width < 1 || inner.height < 1)
        return {};
    const QImage background = backgroundText(item, display, library);
    // The controller draws the count itself: without a background there is nothing to send.
    if (!preview && background.isNull())
        return {};
    QImage picture(inner.width, inner.height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        if (!background.isNull())
            painter.drawImage(item.BackX_timing, item.BackY_timing, background);
        if (preview)
            drawCount(painter, item, nowSeconds, QSize(inner.width, inner.height));
    }
    const clock_common::PlaneExchange exchange =
        preview ? clock_common::PlaneExchange::None
                : clock_common::sendPlaneExchange(item_frame::kTimingTraits, display);
    return clock_common::packOnByteGrid(
        picture, inner.left, display.nColorType,
        clock_common::planeThreshold(item_frame::kTimingTraits, display), exchange);
}

std::optional<CountPreview> RenderCountPreview(const TimingItemParams& item,
                                               const RegionDisplayInfo& display, qint64 nowSeconds,
                                               item_frame::EditorLibraryBinding* library)
{
    const std::optional<item_frame::PreviewArea> area =
        item_frame::previewArea(item_frame::kTimingTraits, item.rect, CountBorderWidth(item));
    if (!area)
        return std::nullopt;
    return CountPreview{RenderCountPlanes(item, display, nowSeconds, true, library), *area};
}

QByteArray BuildCountSendData(const TimingItemParams& item, const RegionDisplayInfo& display,
                              item_frame::EditorLibraryBinding* library)
{
    const QFont font = CountFont(item);
    const UnitWords words = GetUnitWords(item.Language_Tinming);
    const CountCells cells = CountCellsOf(item, font, words);
    // The send data holds no count: any moment draws its background.
    const CountPlanes background = RenderCountPlanes(item, display, 0, false, library);
    const auto planeBytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(background.planes.data()),
                                qsizetype(background.planes.size()));
    QByteArray data =
        BuildCountHeader(item, display, cells, quint32(kCountHeaderSize + planeBytes.size()));
    data += planeBytes;
    data += DrawCountGlyphs(font, cells, words);
    return data;
}

} // namespace count
