#include "editor/canvas/canvas_geometry.h"

#include "editor/canvas/cross_border.h"

#include "model/project/screen_info.h"

#include <QFontMetrics>

#include <cstdlib>

std::optional<AreaRect> placeReleasedArea(const EdgeRect& tracked, const ReleaseBounds& bounds)
{
    const int border = bounds.programBorder_px;
    const int minLeft = border;
    const int minTop = bounds.captionHeight + border;
    const int maxRight = bounds.clientWidth - border;
    const int maxBottom = bounds.clientHeight - border;

    EdgeRect r = tracked.normalized();
    if (r.left < minLeft)
        r = r.translated(minLeft - r.left, 0);
    if (r.top < minTop)
        r = r.translated(0, minTop - r.top);
    // Pulled back from the right and bottom, but never across the left and top again.
    if (r.right > maxRight)
        r = r.translated(std::max(maxRight - r.right, minLeft - r.left), 0);
    if (r.bottom > maxBottom)
        r = r.translated(0, std::max(maxBottom - r.bottom, minTop - r.top));

    const int zoom = bounds.zoom;
    const int minWidth = 2 * zoom * (bounds.areaBorderWidth + 8);
    const int minHeight = 2 * zoom * (bounds.areaBorderWidth + 4);
    if (r.width() < minWidth)
        r.right = r.left + minWidth;
    if (r.height() < minHeight)
        r.bottom = r.top + minHeight;
    if (r.right > maxRight || r.bottom > maxBottom)
        return std::nullopt;
    return AreaRect{r.left, r.top - bounds.captionHeight, r.width(), r.height()};
}

namespace {

struct Gap
{
    int size = 0;
    int dx = 0;
    int dy = 0;
};

std::vector<Gap> moveGaps(const AreaRect& a, const Neighbours& n)
{
    std::vector<Gap> gaps;
    if (n.left)
        gaps.push_back({std::abs(a.x - n.left->right()), n.left->right() - a.x, 0});
    if (n.right)
        gaps.push_back({std::abs(n.right->x - a.right()), n.right->x - a.right(), 0});
    if (n.above)
        gaps.push_back({std::abs(a.y - n.above->bottom()), 0, n.above->bottom() - a.y});
    if (n.below)
        gaps.push_back({std::abs(n.below->y - a.bottom()), 0, n.below->y - a.bottom()});
    return gaps;
}

AreaRect snapMove(const AreaRect& area, const Neighbours& neighbours, int pull)
{
    const Gap* best = nullptr;
    const std::vector<Gap> gaps = moveGaps(area, neighbours);
    for (const Gap& gap : gaps) {
        if (gap.size <= pull && (!best || gap.size < best->size))
            best = &gap;
    }
    if (!best)
        return area;
    return {area.x + best->dx, area.y + best->dy, area.width, area.height};
}

} // namespace

AreaRect snapToNeighbours(const AreaRect& area, int hit, const Neighbours& neighbours, int pull)
{
    if (pull <= 0)
        return area;
    AreaRect r = area;
    switch (hit) {
    case kHitMiddle:
        return snapMove(area, neighbours, pull);
    case kHitLeft:
        if (neighbours.left && std::abs(area.x - neighbours.left->right()) <= pull) {
            r.x = neighbours.left->right();
            r.width = area.right() - r.x;
        }
        return r;
    case kHitRight:
        if (neighbours.right && std::abs(neighbours.right->x - area.right()) <= pull)
            r.width = neighbours.right->x - area.x;
        return r;
    case kHitTop:
        if (neighbours.above && std::abs(area.y - neighbours.above->bottom()) <= pull) {
            r.y = neighbours.above->bottom();
            r.height = area.bottom() - r.y;
        }
        return r;
    case kHitBottom:
        if (neighbours.below && std::abs(neighbours.below->y - area.bottom()) <= pull)
            r.height = neighbours.below->y - area.y;
        return r;
    default:
        return area;
    }
}

namespace {

int previousMultiple(int value, int step)
{
    return (value - 1) / step * step;
}

int nextMultiple(int value, int step)
{
    return (value / step + 1) * step;
}

} // namespace

std::optional<AreaRect> arrowKeyStep(const AreaRect& area, ArrowKey key, const ArrowBounds& b)
{
    if (b.zoom <= 0)
        return std::nullopt;
    const int border = b.borderWidth * b.zoom;
    AreaRect r = area;
    switch (key) {
    case ArrowKey::Left:
        if (area.x <= border)
            return std::nullopt;
        r.x = previousMultiple(area.x, b.zoom);
        break;
    case ArrowKey::Up:
        if (area.y <= border)
            return std::nullopt;
        r.y = previousMultiple(area.y, b.zoom);
        break;
    case ArrowKey::Right:
        if (area.right() >= (b.screenWidth - b.borderWidth) * b.zoom)
            return std::nullopt;
        r.x = nextMultiple(area.x, b.zoom);
        break;
    case ArrowKey::Down:
        if (area.bottom() >= (b.screenHeight - b.borderWidth) * b.zoom)
            return std::nullopt;
        r.y = nextMultiple(area.y, b.zoom);
        break;
    }
    return r;
}

std::vector<EdgeRect> crossScreenWalls(const ScreenInfo& s, int border, int zoom, int captionHeight)
{
    if (s.screenType == 0)
        return {};
    const CrossShape c = crossShapeOf(s);
    const int b = border;
    const int fullHeight = c.topHeight + c.centerHeight + c.downHeight;
    const EdgeRect dots[] = {
        {0, 0, c.topX + b, c.topHeight + b},
        {c.topX + c.topWidth - b, 0, c.centerWidth, c.topHeight + b},
        {0, c.downY - b, c.topX + b, fullHeight},
        {c.topX + c.topWidth - b, c.downY - b, c.centerWidth, fullHeight},
    };
    std::vector<EdgeRect> walls;
    for (const EdgeRect& wall : dots) {
        walls.push_back({wall.left * zoom, wall.top * zoom + captionHeight, wall.right * zoom,
                         wall.bottom * zoom + captionHeight});
    }
    return walls;
}

QString canvasCaption(const QString& screenName, int width, int height, const QString& colourName,
                      const QString& programName, bool rightToLeft)
{
    QString caption = rightToLeft
                          ? QStringLiteral(" %1 X %2 : ").arg(width).arg(height) + screenName
                          : screenName + QStringLiteral(": %1 X %2 ").arg(width).arg(height);
    caption += colourName;
    if (!programName.isEmpty())
        caption += QStringLiteral(" - ") + programName;
    return caption;
}

ShownCaption fitCanvasCaption(const CaptionParts& parts, const QFont& font, int room)
{
    const auto advanceAt = [&font](int pointSize, const QString& text) {
        QFont sized = font;
        sized.setPointSize(pointSize);
        return QFontMetrics(sized).horizontalAdvance(text);
    };
    const auto caption = [&parts](const QString& colour, const QString& program) {
        return canvasCaption(parts.screenName, parts.width, parts.height, colour, program,
                             parts.rightToLeft)
            .trimmed();
    };
    const QString whole = caption(parts.colourName, parts.programName);
    for (int size = kCaptionPointSize; size >= kSmallestCaptionPointSize; --size) {
        if (advanceAt(size, whole) <= room)
            return {whole, size};
    }
    const QString shorter[] = {caption(parts.colourName, {}), caption({}, {})};
    for (const QString& text : shorter) {
        if (advanceAt(kSmallestCaptionPointSize, text) <= room)
            return {text, kSmallestCaptionPointSize};
    }
    QFont smallest = font;
    smallest.setPointSize(kSmallestCaptionPointSize);
    return {QFontMetrics(smallest).elidedText(shorter[1], Qt::ElideRight, room),
            kSmallestCaptionPointSize};
}

void BorderBlink::tick()
{
    ++m_ticks;
    if (m_ticks % 8 == 4)
        m_blank = false;
    else if (m_ticks % 8 == 0)
        m_blank = true;
}
