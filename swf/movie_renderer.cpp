#include "movie_renderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace swf {

namespace {

// The gradient square of a fill: 32768 twips wide, centred on the origin.
constexpr double GradientHalfSize = 16384;

QGradient::Spread spreadOf(GradientSpread spread)
{
    switch (spread) {
    case GradientSpread::Reflect:
        return QGradient::ReflectSpread;
    case GradientSpread::Repeat:
        return QGradient::RepeatSpread;
    default:
        return QGradient::PadSpread;
    }
}

class Renderer
{
public:
    Renderer(const Movie& movie, QPainter& painter)
        : m_movie(movie)
        , m_painter(painter)
    {}

    bool complete() const { return m_elementsLeft >= 0; }

    void drawList(const TimelineState& state, const QTransform& transform,
                  const ColorTransform& colors)
    {
        for (const auto& [depth, object] : state.objects) {
            if (object.clipLayer || !complete())
                continue; // masks are not applied, and a mask itself is never seen
            const QTransform placed = object.matrix * transform;
            const ColorTransform tinted = colors.after(object.colorTransform);
            if (object.sprite) {
                drawList(*object.sprite, placed, tinted);
            } else if (const auto shape = m_movie.shapes.find(object.characterId);
                       shape != m_movie.shapes.end()) {
                drawShape(shape->second, placed, tinted);
            }
        }
    }

private:
    void drawShape(const Shape& shape, const QTransform& transform, const ColorTransform& colors)
    {
        m_elementsLeft -= shape.elementCount();
        if (!complete())
            return;
        for (const ShapeLayer& layer : shape.layers) {
            for (const auto& [style, path] : layer.fills)
                drawFill(style, path, transform, colors);
            for (const auto& [style, path] : layer.lines)
                drawLine(style, path, transform, colors);
        }
    }

    void drawFill(const FillStyle& style, const QPainterPath& path, const QTransform& transform,
                  const ColorTransform& colors)
    {
        m_painter.setTransform(transform);
        if (style.kind == FillKind::Bitmap && !style.repeat) {
            drawClippedBitmap(style, path, transform, colors);
            return;
        }
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, style.smooth);
        m_painter.fillPath(path, brush(style, colors));
    }

    // A clipped bitmap fill shows the bitmap once, inside the outline.
    void drawClippedBitmap(const FillStyle& style, const QPainterPath& path,
                           const QTransform& transform, const ColorTransform& colors)
    {
        const auto bitmap = m_movie.bitmaps.find(style.bitmapId);
        if (bitmap == m_movie.bitmaps.end())
            return;
        m_painter.save();
        m_painter.setClipPath(path);
        m_painter.setTransform(style.matrix * transform);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, style.smooth);
        m_painter.drawImage(QPointF(0, 0), tinted(bitmap->second, colors));
        m_painter.restore();
    }

    void drawLine(const LineStyle& style, const QPainterPath& path, const QTransform& transform,
                  const ColorTransform& colors)
    {
        m_painter.setTransform(transform);
        QPen pen(style.fill ? brush(*style.fill, colors) : QBrush(colors.apply(style.color)),
                 style.width, Qt::SolidLine, style.cap, style.join);
        pen.setMiterLimit(style.miterLimit);
        // Lines are never thinner than one pixel.
        const double scale = std::sqrt(std::abs(transform.determinant()));
        if (style.width * scale < 1) {
            pen.setWidth(0);
            pen.setCosmetic(true);
        }
        m_painter.strokePath(path, pen);
    }

    QBrush brush(const FillStyle& style, const ColorTransform& colors) const
    {
        switch (style.kind) {
        case FillKind::Solid:
            return QBrush(colors.apply(style.color));
        case FillKind::LinearGradient:
        case FillKind::RadialGradient:
            return gradientBrush(style, colors);
        case FillKind::Bitmap:
            break;
        }
        const auto bitmap = m_movie.bitmaps.find(style.bitmapId);
        if (bitmap == m_movie.bitmaps.end())
            return QBrush(Qt::NoBrush);
        QBrush brush(tinted(bitmap->second, colors));
        brush.setTransform(style.matrix);
        return brush;
    }

    static QBrush gradientBrush(const FillStyle& style, const ColorTransform& colors)
    {
        QLinearGradient linear(-GradientHalfSize, 0, GradientHalfSize, 0);
        QRadialGradient radial(QPointF(0, 0), GradientHalfSize,
                               QPointF(style.focal * GradientHalfSize, 0));
        QGradient& gradient = style.kind == FillKind::LinearGradient
                                  ? static_cast<QGradient&>(linear)
                                  : static_cast<QGradient&>(radial);
        QGradientStops stops;
        for (const GradientStop& stop : style.stops) {
            // Qt keeps one stop per position: a later stop at the same place replaces it, so
            // nudge it just past.
            double position = stop.position;
            if (!stops.isEmpty() && position <= stops.last().first)
                position = std::min(1.0, stops.last().first + 1e-6);
            stops.append({position, colors.apply(stop.color)});
        }
        gradient.setStops(stops);
        gradient.setSpread(spreadOf(style.spread));
        QBrush brush(gradient);
        brush.setTransform(style.matrix);
        return brush;
    }

    static QImage tinted(const QImage& image, const ColorTransform& colors)
    {
        return colors.isIdentity() ? image : colors.apply(image);
    }

    const Movie& m_movie;
    QPainter& m_painter;
    qint64 m_elementsLeft = MaxDrawnElements;
};

} // namespace

bool renderFrame(const TimelinePlayer& player, QImage& target, bool antialias)
{
    const Movie& movie = player.movie();
    target.fill(movie.background);
    if (movie.stage.width() <= 0 || movie.stage.height() <= 0 || target.isNull())
        return true;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    const QTransform stage = QTransform::fromTranslate(-movie.stage.left(), -movie.stage.top()) *
                             QTransform::fromScale(target.width() / movie.stage.width(),
                                                   target.height() / movie.stage.height());
    Renderer renderer(movie, painter);
    renderer.drawList(player.root(), stage, ColorTransform());
    return renderer.complete();
}

} // namespace swf
