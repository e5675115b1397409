#include "plugins/analog_clock/analog_clock_render.h"

#include "plugins/analog_clock/analog_clock_send.h"
#include "plugins/analog_clock/analog_clock_shapes.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace analog_clock {

namespace {

constexpr QRgb kYellow = qRgb(255, 255, 0);

// The colour a face part of colour index `index` is drawn in. The swap exchanges green with
// blue and yellow with magenta; an index outside the list draws yellow.
QRgb faceColor(int index, bool swap)
{
    if (swap && index >= 1 && index <= 4)
        index = index <= 2 ? index + 2 : index - 2;
    return index >= 0 && index < item_frame::kClockColorCount ? item_frame::colorOfIndex(index)
                                                              : kYellow;
}

// The background picture, W x H pixels of blue, green and red bytes in rows padded to 4 bytes,
// drawn from half a radius left of and above the centre, moved right by BackX and up by BackY.
void drawBackground(QPainter& painter, const DialItemParams& p, const FaceGeometry& face)
{
    if (p.Back_Text_Dial == nullptr || p.fixedTextLength <= 0)
        return;
    QImage background(face.width, face.height, QImage::Format_BGR888);
    if (background.isNull())
        return;
    background.fill(Qt::black);
    const qsizetype bytes =
        std::min<qsizetype>(p.fixedTextLength, background.bytesPerLine() * face.height);
    std::memcpy(background.bits(), p.Back_Text_Dial, std::size_t(bytes));
    const int half = face.radius >> 1;
    painter.drawImage(p.BackX_Dial + face.cx - half, face.cy - p.BackY_Dial - half, background);
}

void drawText(QPainter& painter, const DialText& text, const QFont& font)
{
    if (!text.shown || text.text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(text.rect);
    painter.setPen(QColor(faceColor(text.colorIndex, false)));
    item_frame::drawClockText(painter, text.rect, font, text.text, Qt::AlignLeft);
    painter.restore();
}

void drawMarks(QImage& picture, const DialItemParams& p, const DialLayout& layout, bool swap)
{
    for (const QPoint& mark : layout.minuteMarks)
        FillDisc(picture, mark, p.MinuteRadius_Dial, faceColor(p.SecondRadiusClr_Dial, swap));
    for (const QPoint& mark : layout.hourMarks)
        FillDisc(picture, mark, p.HourRadisu_Dial, faceColor(p.HourRadiusClr_Dial, swap));
}

// Ticks and labels one numeral after another, then the rim over them; the rim pen is as wide as
// the hour discs would be.
void drawNumerals(QPainter& painter, const DialItemParams& p, const DialLayout& layout, bool swap)
{
    QPen pen(QColor(faceColor(p.DialClrEx_Dial, swap)));
    pen.setWidth(p.HourRadisu_Dial);
    pen.setCapStyle(Qt::FlatCap);
    const QColor textColor(faceColor(p.DialClr_Dial, swap));
    const QFont font = NumeralFont(p);
    for (const DialNumeral& numeral : layout.numerals) {
        if (numeral.hasTick) {
            painter.setPen(pen);
            painter.drawLine(numeral.tick);
        }
        painter.save();
        painter.setClipRect(numeral.textRect);
        painter.setPen(textColor);
        item_frame::drawClockText(painter, numeral.textRect, font, numeral.text, Qt::AlignLeft);
        painter.restore();
    }
    if (hasRim(p.DIALMODE_Dial)) {
        const FaceGeometry& face = layout.face;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            QRectF(face.cx - face.radius, face.cy - face.radius, 2 * face.radius, 2 * face.radius));
    }
}

void drawHand(QImage& picture, const DialHand& hand, QPoint centre)
{
    const QRgb color = faceColor(hand.colorIndex, false);
    if (hand.width == 0) {
        DrawPixelLine(picture, hand.tip, centre, color);
        return;
    }
    FillDisc(picture, centre, hand.width, color);
    FillTriangle(picture, hand.tip, hand.baseFirst, hand.baseSecond, color);
}

} // namespace

bool ColourSwapInForce(const RegionDisplayInfo& display)
{
    return display.bSwapBG != 0 && display.nColorType == 2;
}

QImage DrawDialFace(const DialItemParams& params, const DialLayout& layout, FaceMode mode,
                    bool swap)
{
    const FaceGeometry& face = layout.face;
    if (face.width < 1 || face.height < 1)
        return QImage();
    QImage picture(face.width, face.height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const bool preview = mode == FaceMode::Preview;
    // The preview shows the colours as stored; only what the controller is sent is exchanged.
    swap = swap && !preview;
    {
        QPainter painter(&picture);
        drawBackground(painter, params, face);
        if (preview) {
            drawText(painter, layout.date, DateFont(params));
            drawText(painter, layout.week, WeekFont(params));
        }
        if (hasNumerals(params.DIALMODE_Dial))
            drawNumerals(painter, params, layout, swap);
    }
    drawMarks(picture, params, layout, swap);
    if (preview) {
        for (const DialHand& hand : layout.hands)
            drawHand(picture, hand, QPoint(face.cx, face.cy));
    }
    return picture;
}

FacePlanes PackFace(const DialItemParams& params, const RegionDisplayInfo& display,
                    const DialLayout& layout, FaceMode mode, bool swap)
{
    const QImage face = DrawDialFace(params, layout, mode, swap);
    // The send data's face stands inside the border; the preview's at the area's own x.
    const int x = params.rect.PointX + (mode == FaceMode::Send ? DialBorderWidth(params) : 0);
    return clock_common::packOnByteGrid(
        face, x, display.nColorType,
        clock_common::planeThreshold(item_frame::kDialTraits, display));
}

FacePlanes RenderFace(const DialItemParams& params, const RegionDisplayInfo& display, FaceMode mode,
                      bool swap, const clock_common::WallClockReading& now)
{
    return PackFace(params, display, LayoutDial(params, now), mode, swap);
}

std::optional<DialPreview> RenderDialPreview(const DialItemParams& params,
                                             const RegionDisplayInfo& display,
                                             const clock_common::WallClockReading& now)
{
    const auto area =
        item_frame::previewArea(item_frame::kDialTraits, params.rect, DialBorderWidth(params));
    if (!area)
        return std::nullopt;
    const DialLayout layout = LayoutDial(params, now);
    DialPreview preview;
    FacePlanes face = PackFace(params, display, layout, FaceMode::Preview, false);
    preview.planes = std::move(face.planes);
    preview.rowBytes = face.rowBytes;
    preview.rows = face.rows;
    preview.area = *area;
    preview.smallestDateX = layout.date.smallestX;
    preview.smallestWeekX = layout.week.smallestX;
    return preview;
}

QByteArray BuildDialSendData(const DialItemParams& params, const RegionDisplayInfo& display)
{
    // The face holds nothing that moves, so any moment draws it.
    const FacePlanes face = RenderFace(params, display, FaceMode::Send, ColourSwapInForce(display),
                                       clock_common::WallClockReading{});
    const quint32 blockS = quint32(kBlockHSize + face.planes.size());
    QByteArray data = BuildBlockH(params, display, blockS);
    data.append(reinterpret_cast<const char*>(face.planes.data()), qsizetype(face.planes.size()));
    data += BuildBlockS(params, display);
    return data;
}

} // namespace analog_clock
