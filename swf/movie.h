#pragma once

// The movie model that the tag reader fills and the player and renderer read: the stage, the
// characters by id (shapes, bitmaps, sprites) and the timelines. A timeline keeps each frame as
// the range of the movie's unpacked bytes that holds its control tags, read again as the frame is
// played, so a long movie costs a few bytes per frame. Coordinates are twips (1/20 pixel) as the
// file gives them. A Movie owns everything in it and is not changed after reading, so several
// players may share one. Drawing is the exception: a path keeps what it was turned into when it
// is first drawn, so frames of one movie are drawn one at a time, under the movie's own lock.

#include "swf/playing/color_transform.h"
#include "swf/reading/swf_container.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace swf {

enum class FillKind { Solid, LinearGradient, RadialGradient, Bitmap };
enum class GradientSpread { Pad, Reflect, Repeat };

struct GradientStop
{
    double position = 0; // 0..1
    QColor color;
};

struct FillStyle
{
    FillKind kind = FillKind::Solid;
    QColor color;      // solid fills
    QTransform matrix; // gradient square or bitmap pixels into shape space
    std::vector<GradientStop> stops;
    GradientSpread spread = GradientSpread::Pad;
    double focal = 0; // radial gradients: -1..1 along the x axis of the square
    uint16_t bitmapId = 0;
    bool repeat = true;
    bool smooth = true;
};

struct LineStyle
{
    int width = 0; // twips; 0 draws one pixel wide
    QColor color;
    std::optional<FillStyle> fill; // strokes painted with a fill style instead of a colour
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 3;
};

// One style array of a shape and the outlines drawn with it: fills first, then lines.
struct ShapeLayer
{
    std::vector<std::pair<FillStyle, QPainterPath>> fills;
    std::vector<std::pair<LineStyle, QPainterPath>> lines;
};

// The path elements of a layer's outlines: the measure of the work of drawing it.
qint64 elementCount(const ShapeLayer& layer);

struct Shape
{
    QRectF bounds;
    std::vector<ShapeLayer> layers;

    qint64 elementCount() const;
};

struct PlaceObject
{
    uint16_t depth = 0;
    bool move = false;
    std::optional<uint16_t> characterId;
    std::optional<QTransform> matrix;
    std::optional<ColorTransform> colorTransform;
    bool clipLayer = false; // a mask; not drawn
    std::optional<bool> visible;
};

struct RemoveObject
{
    uint16_t depth = 0;
};

using ControlTag = std::variant<PlaceObject, RemoveObject>;

// The bytes of a movie's unpacked body that hold one frame's tags.
struct FrameRange
{
    uint32_t begin = 0;
    uint32_t end = 0;
};

struct Timeline
{
    std::vector<FrameRange> frames;
    QHash<QByteArray, int> labels; // label -> 1-based frame
};

struct Sprite
{
    Timeline timeline;
};

// How often one kind of tag occurs in a movie, and whether it is left out of the pictures.
struct TagKindCount
{
    int count = 0;
    bool skipped = false;
};

struct Movie
{
    uint8_t version = 0;
    SwfCompression compression = SwfCompression::None;
    double frameRate = 0;       // frames per second
    int declaredFrameCount = 0; // as the header says; the timeline's frames are what is drawn
    QRectF stage;               // twips
    QColor background = Qt::white;
    QByteArray body; // the unpacked bytes after the header, which the frame ranges point into
    Timeline timeline;
    std::unordered_map<uint16_t, Shape> shapes;
    std::unordered_map<uint16_t, QImage> bitmaps; // premultiplied ARGB
    std::unordered_map<uint16_t, Sprite> sprites;
    std::map<uint16_t, TagKindCount> tagKinds; // by tag code
    // What placed objects ask for that is not drawn: "filters", "blend modes", "clip layers".
    QMap<QString, int> skippedFeatures;
    // Held by whoever draws a frame of this movie; behind a pointer so that a Movie can move.
    std::unique_ptr<std::mutex> drawing = std::make_unique<std::mutex>();

    bool partlySupported() const;
};

} // namespace swf
