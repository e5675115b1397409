#include "editor/toolbar/toolbar_background.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A blended gradient is halfway between its colours at this fraction of its length.
constexpr qreal kBlendPosition = 0.2;
constexpr qreal kBlendFactor = 0.5;

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

ToolbarFill vertical(QColor top, QColor bottom, bool blended)
{
    return {ToolbarFill::Vertical, top, bottom, blended};
}

void paintVertical(QPainter& painter, const QRect& rect, const ToolbarFill& fill)
{
    QLinearGradient gradient(QPointF(0, rect.top()), QPointF(0, rect.top() + rect.height()));
    gradient.setColorAt(0, fill.first);
    if (fill.blended)
        gradient.setColorAt(kBlendPosition, mix(fill.first, fill.second, kBlendFactor));
    gradient.setColorAt(1, fill.second);
    painter.fillRect(rect, gradient);
}

// Each pixel takes the colour of the rectangle, shrunk about the middle, on whose border it lies.
void paintCentre(QPainter& painter, const QRect& rect, const ToolbarFill& fill)
{
    QImage picture(rect.size(), QImage::Format_RGB32);
    const qreal halfWidth = rect.width() / 2.0;
    const qreal halfHeight = rect.height() / 2.0;
    for (int y = 0; y < rect.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const qreal dy = std::abs(y + 0.5 - halfHeight) / halfHeight;
        for (int x = 0; x < rect.width(); ++x) {
            const qreal dx = std::abs(x + 0.5 - halfWidth) / halfWidth;
            row[x] = mix(fill.first, fill.second, std::min<qreal>(std::max(dx, dy), 1)).rgb();
        }
    }
    painter.drawImage(rect.topLeft(), picture);
}

} // namespace

ToolbarFill ToolbarFillForLook(unsigned look)
{
    switch (look) {
    case 205:
    case 206:
        return vertical(QColor(240, 240, 240), QColor(200, 200, 200), true);
    case 207:
        return {ToolbarFill::Solid, QColor(211, 218, 237), QColor(211, 218, 237), false};
    case 208:
        return vertical(QColor(195, 221, 246), QColor(245, 245, 245), true);
    case 209:
        return vertical(QColor(234, 234, 234), QColor(245, 245, 245), true);
    case 210:
        return vertical(QColor(241, 244, 252), QColor(228, 228, 228), true);
    case 215:
        return vertical(QColor(191, 219, 255), QColor(228, 228, 228), true);
    case 216:
        return vertical(QColor(83, 83, 83), QColor(142, 142, 142), true);
    case 217:
        return vertical(QColor(208, 212, 221), QColor(228, 228, 228), false);
    case 218:
        return {ToolbarFill::Centre, QColor(228, 228, 228), QColor(196, 195, 195), false};
    default:
        return {};
    }
}

void PaintToolbarBackground(QPainter& painter, const QRect& rect, const ToolbarFill& fill)
{
    if (rect.isEmpty())
        return;
    switch (fill.kind) {
    case ToolbarFill::Solid:
        painter.fillRect(rect, fill.first);
        break;
    case ToolbarFill::Vertical:
        paintVertical(painter, rect, fill);
        break;
    case ToolbarFill::Centre:
        paintCentre(painter, rect, fill);
        break;
    case ToolbarFill::None:
        break;
    }
}
