#include "plugins/colour_text/effects/colour_text_effects.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace colour_text {

namespace {

constexpr double kPi = std::numbers::pi;

// Truncation towards zero of the exact value: a corner that lies on a whole dot must not lose
// that dot to the rounding noise of the sines and cosines (cos(atan(4 / 3)) x 5 is 2.9999...).
int truncated(double value)
{
    constexpr double kNoise = 1e-9;
    return int(std::trunc(value + std::copysign(kNoise, value)));
}

double sinDegrees(int degrees)
{
    return std::sin(double(degrees % 360) * kPi / 180.0);
}

QImage blackPicture(int width, int height)
{
    QImage picture(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

std::vector<int> glyphColumns(const EffectScene& scene)
{
    std::vector<int> columns;
    int x = scene.lead;
    for (const QImage& glyph : *scene.glyphs) {
        columns.push_back(x);
        x += glyph.width();
    }
    return columns;
}

// Draws `source` into the parallelogram whose upper-left, upper-right and lower-left corners are
// given, mirrored when they say so; a flat parallelogram draws nothing. Nearest pixels only, so
// that every pixel keeps a colour of the glyph.
void drawIntoParallelogram(QPainter& painter, const QImage& source, QPoint upperLeft,
                           QPoint upperRight, QPoint lowerLeft)
{
    if (source.isNull())
        return;
    const double w = source.width();
    const double h = source.height();
    const QTransform transform((upperRight.x() - upperLeft.x()) / w,
                               (upperRight.y() - upperLeft.y()) / w,
                               (lowerLeft.x() - upperLeft.x()) / h,
                               (lowerLeft.y() - upperLeft.y()) / h, upperLeft.x(), upperLeft.y());
    if (!transform.isInvertible())
        return;
    painter.save();
    painter.setTransform(transform);
    painter.drawImage(0, 0, source);
    painter.restore();
}

class EffectPainter
{
public:
    EffectPainter(const EffectScene& scene, int width)
        : m_scene(scene)
        , m_columns(glyphColumns(scene))
        , m_picture(blackPicture(width, scene.innerHeight))
    {}

    const QImage& glyph(std::size_t k) const { return (*m_scene.glyphs)[k]; }
    std::size_t count() const { return m_columns.size(); }
    int column(std::size_t k) const { return m_columns[k]; }

    void drawGlyph(std::size_t k, int x, int y)
    {
        QPainter painter(&m_picture);
        painter.drawImage(x, y, glyph(k));
    }
    void drawGlyphInto(std::size_t k, QPoint upperLeft, QPoint upperRight, QPoint lowerLeft)
    {
        QPainter painter(&m_picture);
        drawIntoParallelogram(painter, glyph(k), upperLeft, upperRight, lowerLeft);
    }
    void drawStrip()
    {
        for (std::size_t k = 0; k < count(); ++k)
            drawGlyph(k, column(k), 0);
    }
    QImage take() { return std::move(m_picture); }

private:
    const EffectScene& m_scene;
    std::vector<int> m_columns;
    QImage m_picture;
};

QImage staticStrip(const EffectScene& scene)
{
    if (scene.stillText)
        return *scene.stillText;
    return StillText(scene);
}

// The static strip drawn into a parallelogram (swing, flips, zoom).
QImage transformedStrip(const EffectScene& scene, QPoint upperLeft, QPoint upperRight,
                        QPoint lowerLeft)
{
    QImage picture = blackPicture(scene.rowBits, scene.innerHeight);
    QPainter painter(&picture);
    drawIntoParallelogram(painter, staticStrip(scene), upperLeft, upperRight, lowerLeft);
    return picture;
}

QImage wave(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    int tallest = 0;
    for (std::size_t k = 0; k < painter.count(); ++k)
        tallest = std::max(tallest, painter.glyph(k).height());
    const int amplitude = (scene.innerHeight - tallest) / 2;
    for (std::size_t k = 0; k < painter.count(); ++k) {
        const double theta = p / 30.0 * 2 * kPi +
                             double(painter.column(k) - scene.lead) / scene.innerWidth * 2 * kPi;
        const int row = 2 * amplitude - truncated(amplitude + amplitude * std::sin(theta));
        painter.drawGlyph(k, painter.column(k), row);
    }
    return painter.take();
}

QImage swing(const EffectScene& scene, int p)
{
    const int f = scene.frameCount;
    const double k = 2.513274122872 / (f - 1);
    double u = 0;
    if (p < f / 4)
        u = k * p;
    else if (p <= f / 2)
        u = k * (f / 2 - p);
    else if (p <= 3 * f / 4)
        u = -k * (p - f / 2);
    else
        u = -k * (f - p);
    const int h0 = scene.innerHeight;
    const int top = truncated(h0 - h0 * std::cos(u));
    return transformedStrip(scene, {truncated(h0 * std::sin(u)), top},
                            {truncated(scene.rowBits + h0 * std::sin(u)), top}, {0, h0});
}

double turnAngle(const EffectScene& scene, int p)
{
    return double(p) / (scene.frameCount - 1) * 2 * kPi;
}

QImage verticalFlip(const EffectScene& scene, int p)
{
    const double t = turnAngle(scene, p);
    const double half = scene.innerHeight / 2.0;
    const int top = truncated(half + half * std::cos(t + kPi));
    return transformedStrip(scene, {0, top}, {scene.rowBits, top},
                            {0, truncated(half + half * std::cos(t))});
}

QImage horizontalFlip(const EffectScene& scene, int p)
{
    const double t = turnAngle(scene, p);
    const double half = scene.rowBits / 2.0;
    const int left = truncated(half + half * std::cos(t + kPi));
    return transformedStrip(scene, {left, 0}, {truncated(half + half * std::cos(t)), 0},
                            {left, scene.innerHeight});
}

QImage zoom(const EffectScene& scene, int p)
{
    const int f = scene.frameCount;
    const double dx = double(scene.rowBits) / (f - 1);
    const double dy = double(scene.innerHeight) / (f - 1);
    const int q = p < f / 2 ? p : f - p;
    const int left = truncated(dx * q);
    const int top = truncated(dy * q);
    return transformedStrip(scene, {left, top}, {truncated(scene.rowBits - dx * q), top},
                            {left, truncated(scene.innerHeight - dy * q)});
}

// Each glyph turned by `angle` about its own centre.
void drawSpunGlyphs(EffectPainter& painter, double angle)
{
    for (std::size_t k = 0; k < painter.count(); ++k) {
        const QImage& glyph = painter.glyph(k);
        if (glyph.isNull())
            continue;
        const double halfWidth = glyph.width() / 2.0;
        const double halfHeight = glyph.height() / 2.0;
        const double radius = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
        const double phi = std::atan(double(glyph.height()) / glyph.width());
        const auto corner = [&](double at) {
            return QPoint(truncated(painter.column(k) + halfWidth + radius * std::cos(at)),
                          truncated(halfHeight - radius * std::sin(at)));
        };
        painter.drawGlyphInto(k, corner(angle + kPi - phi), corner(angle + phi),
                              corner(angle + phi + kPi));
    }
}

QImage glyphSpin(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    drawSpunGlyphs(painter, double(p) / scene.frameCount * 2 * kPi);
    return painter.take();
}

QImage spinAndScroll(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    drawSpunGlyphs(painter, turnAngle(scene, p));
    const QImage spun = painter.take();
    const int shift = int(std::int64_t(p) * scene.rowBits / (scene.frameCount - 1));
    QImage picture = blackPicture(scene.rowBits, scene.innerHeight);
    if (shift < scene.rowBits) {
        QPainter onto(&picture);
        onto.drawImage(0, 0, spun, shift, 0, scene.rowBits - shift, scene.innerHeight);
    }
    return picture;
}

// Glyphs that arrive one after another, each travelling from an edge to its own column: glyph
// order[i] travels travel[i] and starts when the ones before it have arrived. The travel runs in
// exact integers: at frame p the glyphs have covered total x p / (F - 1) of their travel.
QImage stack(const EffectScene& scene, int p, const std::vector<std::size_t>& order,
             const std::vector<std::int64_t>& travel, int direction)
{
    EffectPainter painter(scene, scene.rowBits);
    std::int64_t total = 0;
    for (std::int64_t distance : travel)
        total += distance;
    const std::int64_t steps = scene.frameCount - 1;
    const std::int64_t covered = total * p; // in units of 1 / steps
    std::int64_t arrivedAt = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t k = order[i];
        arrivedAt += travel[i];
        if (covered >= arrivedAt * steps) {
            painter.drawGlyph(k, painter.column(k), 0);
            continue;
        }
        const std::int64_t left = (arrivedAt * steps - covered) / steps;
        painter.drawGlyph(k, painter.column(k) + direction * int(left), 0);
        break;
    }
    return painter.take();
}

QImage stackFromRight(const EffectScene& scene, int p)
{
    const std::vector<int> columns = glyphColumns(scene);
    std::vector<std::size_t> order;
    std::vector<std::int64_t> travel;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        order.push_back(k);
        travel.push_back(scene.rowBits - columns[k]);
    }
    return stack(scene, p, order, travel, 1);
}

QImage stackFromLeft(const EffectScene& scene, int p)
{
    const std::vector<int> columns = glyphColumns(scene);
    std::vector<std::size_t> order;
    std::vector<std::int64_t> travel;
    for (std::size_t k = columns.size(); k-- > 0;) {
        order.push_back(k);
        travel.push_back(columns[k] + (*scene.glyphs)[k].width());
    }
    return stack(scene, p, order, travel, -1);
}

QImage blink(const EffectScene& scene, int p)
{
    // As wide as every other picture: a narrower one would cut the last lead columns of the
    // text off an area that does not start on a byte.
    EffectPainter painter(scene, scene.rowBits);
    if (p < 30 && p % 10 < 5)
        painter.drawStrip();
    return painter.take();
}

QImage typewriter(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    const auto n = std::int64_t(painter.count());
    for (std::size_t k = 0; k < painter.count(); ++k) {
        if (p == 0 || 30 * std::int64_t(k) < (p - 1) * n)
            painter.drawGlyph(k, painter.column(k), 0);
    }
    return painter.take();
}

QImage horizontalSquash(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    const double f = sinDegrees(360 / scene.frameCount * (p + 1) + 90);
    for (std::size_t k = 0; k < painter.count(); ++k) {
        const QImage& glyph = painter.glyph(k);
        const int x = painter.column(k);
        const int width = truncated(f * glyph.width());
        painter.drawGlyphInto(k, {x, 0}, {x + width, 0}, {x, glyph.height()});
    }
    return painter.take();
}

QImage verticalSquash(const EffectScene& scene, int p)
{
    EffectPainter painter(scene, scene.rowBits);
    int degrees = 180 / scene.frameCount * p + 90;
    if (degrees > 180)
        degrees -= 180;
    const double f = sinDegrees(degrees);
    for (std::size_t k = 0; k < painter.count(); ++k) {
        const QImage& glyph = painter.glyph(k);
        const int x = painter.column(k);
        painter.drawGlyphInto(k, {x, 0}, {x + glyph.width(), 0},
                              {x, truncated(f * glyph.height())});
    }
    return painter.take();
}

} // namespace

QImage StillText(const EffectScene& scene)
{
    EffectPainter painter(scene, scene.rowBits);
    painter.drawStrip();
    return painter.take();
}

bool DrawsStillText(TextEffect effect)
{
    switch (effect) {
    case TextEffect::Swing:
    case TextEffect::VerticalFlip:
    case TextEffect::HorizontalFlip:
    case TextEffect::Zoom:
    case TextEffect::Static:
        return true;
    default:
        return false;
    }
}

TextEffect EffectFor(int effectIndex, int frameCount)
{
    if (effectIndex < 0 || effectIndex > int(TextEffect::Static))
        return TextEffect::Static;
    const auto effect = TextEffect(effectIndex);
    switch (effect) {
    case TextEffect::Swing:
    case TextEffect::VerticalFlip:
    case TextEffect::HorizontalFlip:
    case TextEffect::Zoom:
    case TextEffect::SpinAndScroll:
    case TextEffect::StackFromRight:
    case TextEffect::StackFromLeft:
        return frameCount <= 1 ? TextEffect::Static : effect;
    case TextEffect::GlyphSpin:
    case TextEffect::HorizontalSquash:
    case TextEffect::VerticalSquash:
        return frameCount <= 0 ? TextEffect::Static : effect;
    default:
        return effect;
    }
}

QImage EffectPicture(const EffectScene& scene, TextEffect effect, int p)
{
    switch (effect) {
    case TextEffect::Wave:
        return wave(scene, p);
    case TextEffect::Swing:
        return swing(scene, p);
    case TextEffect::VerticalFlip:
        return verticalFlip(scene, p);
    case TextEffect::HorizontalFlip:
        return horizontalFlip(scene, p);
    case TextEffect::Zoom:
        return zoom(scene, p);
    case TextEffect::GlyphSpin:
        return glyphSpin(scene, p);
    case TextEffect::SpinAndScroll:
        return spinAndScroll(scene, p);
    case TextEffect::StackFromRight:
        return stackFromRight(scene, p);
    case TextEffect::StackFromLeft:
        return stackFromLeft(scene, p);
    case TextEffect::Blink:
        return blink(scene, p);
    case TextEffect::Typewriter:
        return typewriter(scene, p);
    case TextEffect::HorizontalSquash:
        return horizontalSquash(scene, p);
    case TextEffect::VerticalSquash:
        return verticalSquash(scene, p);
    case TextEffect::Static:
        break;
    }
    return staticStrip(scene);
}

QImage PlaceEffectPicture(const EffectScene& scene, TextEffect effect, const QImage& picture,
                          int offset)
{
    QImage placed = blackPicture(scene.rowBits, scene.innerHeight);
    if (effect == TextEffect::StackFromRight || effect == TextEffect::StackFromLeft)
        offset = 0;
    int top = 0;
    if (effect != TextEffect::Wave) {
        int tallest = 0;
        for (const QImage& glyph : *scene.glyphs)
            tallest = std::max(tallest, glyph.height());
        if (tallest < scene.innerHeight)
            top = scene.innerHeight / 2 - tallest / 2;
    }
    QPainter painter(&placed);
    painter.drawImage(offset, top, picture);
    return placed;
}

} // namespace colour_text
