#include "controls/buttons/button_veil.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kHoverAlpha = 100;
constexpr int kPressedAlpha = 150;
constexpr int kPressedGrey = 189;
constexpr qreal kFramePenWidth = 2.0;
constexpr int kProgressAlpha = 100;

} // namespace

void paintButtonOverlay(QPainter& painter, QSize size, ButtonState state, const QColor& highlight)
{
    if (state == ButtonState::Normal)
        return;
    const bool pressed = state == ButtonState::Pressed;
    const int alpha = pressed ? kPressedAlpha : kHoverAlpha;
    const int topGrey = pressed ? kPressedGrey : 255;
    QColor bottom = highlight;
    bottom.setAlpha(alpha);

    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(topGrey, topGrey, topGrey, alpha));
    gradient.setColorAt(1, bottom);
    const QRect area(QPoint(0, 0), size);
    painter.save();
    painter.fillRect(area, gradient);
    QColor frame = highlight;
    frame.setAlpha(255);
    painter.setPen(QPen(frame, kFramePenWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}

void paintProgressFill(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, QColor(255, 0, 0, kProgressAlpha));
}
