#include "swf/playing/movie_renderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace swf {

namespace {

// The gradient square of a fill: 32768 twips wide, centred on the origin.
constexpr double GradientHalfSize = 16384;
// Tinted bitmaps kept for the rest of a frame, all together: one bitmap of the largest size.
constexpr qint64 MaxCachedTintPixels = 16 * 1024 * 1024;

// A bitmap under one colour transform.
using TintKey = std::pair<uint16_t, std::array<double, 8>>;

TintKey tintKey(uint16_t bitmapId, const ColorTransform& colors)
{
    TintKey key{bitmapId, {}};
    std::copy(std::begin(colors.multiply), std::end(colors.multiply), key.second.begin());
    std::copy(std::begin(colors.add), std::end(colors.add), key.second.begin() + 4);
    return key;
}

qint64 pixelCount(const QImage& image)
{
    return qint64(image.width()) * image.height();
}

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
    Renderer(const Movie& movie, QPainter& painter, QRectF target)
        : m_movie(movie)
        , m_painter(painter)
        , m_target(target)
    {}

    bool complete() const { return m_elementsLeft >= 0 && m_pixelsLeft >= 0; }

    void drawList(const TimelineState& state, const QTransform& transform,
                  const ColorTransform& colors)
    {
        for (const auto& [depth, object] : state.objects) {
            if (object.clipLayer || !object.visible || !complete())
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
        if (!chargeArea(path.controlPointRect(), transform))
            return;
        m_painter.setTransform(transform);
        if (style.kind == FillKind::Bitmap && !style.repeat) {
            drawClippedBitmap(style, path, transform, colors);
            return;
        }
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, style.smooth);
        m_painter.fillPath(path, brush(style, colors));
    }

    // A clipped bitmap fill shows the bitmap once inside the outline; where the outline reaches
    // beyond it, the bitmap's edge pixels stretch outward and its corner pixels fill the corners.
    void drawClippedBitmap(const FillStyle& style, const QPainterPath& path,
                           const QTransform& transform, const ColorTransform& colors)
    {
        const QImage image = tinted(style.bitmapId, colors);
        bool invertible = false;
        const QTransform toBitmap = style.matrix.inverted(&invertible);
        if (image.isNull() || !invertible)
            return; // a bitmap squashed flat covers nothing
        m_painter.save();
        m_painter.setClipPath(path);
        m_painter.setTransform(style.matrix * transform);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, style.smooth);
        m_painter.drawImage(QRectF(image.rect()), image);
        const QRectF bounds = toBitmap.mapRect(path.controlPointRect());
        if (!QRectF(image.rect()).contains(bounds))
            drawEdgesOutward(image, reachBeyond(bounds, image.size()));
        m_painter.restore();
    }

    // How far, in bitmap pixels, the outline's bounds reach past the bitmap on any side.
    static double reachBeyond(const QRectF& bounds, QSize size)
    {
        return std::max({-bounds.left(), -bounds.top(), bounds.right() - size.width(),
                         bounds.bottom() - size.height(), 0.0}) +
               1;
    }

    // The edge rows and columns stretched `reach` pixels outward, the corners in the colours of
    // the corner pixels.
    void drawEdgesOutward(const QImage& image, double reach)
    {
        const int w = image.width();
        const int h = image.height();
        m_painter.drawImage(QRectF(0, -reach, w, reach), image.copy(0, 0, w, 1));
        m_painter.drawImage(QRectF(0, h, w, reach), image.copy(0, h - 1, w, 1));
        m_painter.drawImage(QRectF(-reach, 0, reach, h), image.copy(0, 0, 1, h));
        m_painter.drawImage(QRectF(w, 0, reach, h), image.copy(w - 1, 0, 1, h));
        m_painter.fillRect(QRectF(-reach, -reach, reach, reach), image.pixelColor(0, 0));
        m_painter.fillRect(QRectF(w, -reach, reach, reach), image.pixelColor(w - 1, 0));
        m_painter.fillRect(QRectF(-reach, h, reach, reach), image.pixelColor(0, h - 1));
        m_painter.fillRect(QRectF(w, h, reach, reach), image.pixelColor(w - 1, h - 1));
    }

    void drawLine(const LineStyle& style, const QPainterPath& path, const QTransform& transform,
                  const ColorTransform& colors)
    {
        const double halfWidth = style.width / 2.0;
        const QRectF reach =
            path.controlPointRect().adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
        if (!chargeArea(reach, transform))
            return;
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

    QBrush brush(const FillStyle& style, const ColorTransform& colors)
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
        const QImage image = tinted(style.bitmapId, colors);
        if (image.isNull())
            return QBrush(Qt::NoBrush);
        QBrush brush(image);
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

    // Takes the pixels that an outline within `bounds` may cover on the target (a pixel's margin
    // for antialiasing and thin lines) from the frame's allowance: overdraw of large fills is
    // where the time of a frame goes. False when the allowance is spent.
    bool chargeArea(const QRectF& bounds, const QTransform& transform)
    {
        const QRectF device = transform.mapRect(bounds).adjusted(-1, -1, 1, 1) & m_target;
        const double area = device.width() * device.height();
        const double whole = m_target.width() * m_target.height();
        m_pixelsLeft -=
            qint64(std::ceil(std::isfinite(area) ? std::clamp(area, 0.0, whole) : whole));
        return complete();
    }

    // Bitmap `id` under `colors`, null when there is none or the frame's allowance is spent. A
    // bitmap is tinted once per colour transform in a frame, and its pixels are charged then.
    QImage tinted(uint16_t id, const ColorTransform& colors)
    {
        const auto bitmap = m_movie.bitmaps.find(id);
        if (bitmap == m_movie.bitmaps.end())
            return QImage();
        if (colors.isIdentity())
            return bitmap->second;
        const TintKey key = tintKey(id, colors);
        if (const auto cached = m_tints.find(key); cached != m_tints.end())
            return cached->second;
        const qint64 pixels = pixelCount(bitmap->second);
        m_pixelsLeft -= pixels;
        if (!complete())
            return QImage();
        QImage image = colors.apply(bitmap->second);
        if (m_cachedPixels + pixels <= MaxCachedTintPixels) {
            m_cachedPixels += pixels;
            m_tints.emplace(key, image);
        }
        return image;
    }

    const Movie& m_movie;
    QPainter& m_painter;
    const QRectF m_target;
    qint64 m_elementsLeft = MaxDrawnElements;
    qint64 m_pixelsLeft = MaxDrawnPixels;
    std::map<TintKey, QImage> m_tints;
    qint64 m_cachedPixels = 0;
};

} // namespace

SwfError stageError(const Movie& movie)
{
    return movie.stage.width() > 0 && movie.stage.height() > 0 ? SwfError::None
                                                               : SwfError::BadStage;
}

bool renderFrame(const TimelinePlayer& player, QImage& target, bool antialias)
{
    const Movie& movie = player.movie();
    const std::lock_guard lock(*movie.drawing);
    target.fill(movie.background);
    if (stageError(movie) != SwfError::None || target.isNull())
        return true;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    const QTransform stage = QTransform::fromTranslate(-movie.stage.left(), -movie.stage.top()) *
                             QTransform::fromScale(target.width() / movie.stage.width(),
                                                   target.height() / movie.stage.height());
    Renderer renderer(movie, painter, QRectF(target.rect()));
    renderer.drawList(player.root(), stage, ColorTransform());
    return renderer.complete();
}

} // namespace swf
