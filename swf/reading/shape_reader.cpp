#include "swf/reading/shape_reader.h"

#include "swf/playing/edge_chain.h"
#include "swf/reading/records.h"

#include <QPoint>

#include <algorithm>

namespace swf {

namespace {

constexpr uint8_t ExtendedCount = 0xFF;
constexpr uint8_t FillSolid = 0x00;
constexpr uint8_t FillLinear = 0x10;
constexpr uint8_t FillRadial = 0x12;
constexpr uint8_t FillFocal = 0x13;
constexpr uint8_t FillBitmapFirst = 0x40;
constexpr uint8_t FillBitmapLast = 0x43;
constexpr double GradientRatioMax = 255.0;
constexpr double FixedEightEightUnit = 256.0;
// Pen positions are held within this many twips of the origin, far beyond any stage, so that
// no sum of a hostile file's steps overflows.
constexpr qint64 PenLimit = 1 << 29;

QPoint moved(QPoint from, qint64 dx, qint64 dy)
{
    return QPoint(int(std::clamp(from.x() + dx, -PenLimit, PenLimit)),
                  int(std::clamp(from.y() + dy, -PenLimit, PenLimit)));
}

// The styles of one style array and the edges drawn with each.
struct PendingLayer
{
    std::vector<FillStyle> fillStyles;
    std::vector<LineStyle> lineStyles;
    std::vector<std::vector<Edge>> fillEdges;
    std::vector<std::vector<Edge>> lineEdges;
};

bool hasAlpha(int version)
{
    return version >= 3;
}

QColor readColor(ByteReader& reader, int version)
{
    return hasAlpha(version) ? readRgba(reader) : readRgb(reader);
}

void readGradient(ByteReader& reader, int version, bool focal, FillStyle& style)
{
    reader.align();
    style.spread = GradientSpread(std::min<uint32_t>(reader.ubits(2), 2));
    reader.ubits(2); // interpolation: linear RGB is drawn as normal RGB
    const int count = int(reader.ubits(4));
    for (int i = 0; i < count; ++i) {
        const double position = reader.u8() / GradientRatioMax;
        style.stops.push_back({position, readColor(reader, version)});
    }
    if (focal)
        style.focal = std::clamp(reader.s16() / FixedEightEightUnit, -1.0, 1.0);
}

FillStyle readFillStyle(ByteReader& reader, int version)
{
    FillStyle style;
    const uint8_t type = reader.u8();
    if (type == FillSolid) {
        style.color = readColor(reader, version);
    } else if (type == FillLinear || type == FillRadial || type == FillFocal) {
        style.kind = type == FillLinear ? FillKind::LinearGradient : FillKind::RadialGradient;
        style.matrix = readMatrix(reader);
        readGradient(reader, version, type == FillFocal, style);
    } else if (type >= FillBitmapFirst && type <= FillBitmapLast) {
        style.kind = FillKind::Bitmap;
        style.bitmapId = reader.u16();
        style.matrix = readMatrix(reader);
        style.repeat = type == 0x40 || type == 0x42;
        style.smooth = type == 0x40 || type == 0x41;
    } else {
        reader.fail();
    }
    return style;
}

int readCount(ByteReader& reader)
{
    const int count = reader.u8();
    return count == ExtendedCount ? reader.u16() : count;
}

Qt::PenCapStyle capStyle(uint32_t code)
{
    switch (code) {
    case 1:
        return Qt::FlatCap;
    case 2:
        return Qt::SquareCap;
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle joinStyle(uint32_t code)
{
    switch (code) {
    case 1:
        return Qt::BevelJoin;
    case 2:
        return Qt::MiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

LineStyle readLineStyle(ByteReader& reader, int version)
{
    LineStyle style;
    style.width = reader.u16();
    if (version < 4) {
        style.color = readColor(reader, version);
        return style;
    }
    style.cap = capStyle(reader.ubits(2));
    const uint32_t join = reader.ubits(2);
    style.join = joinStyle(join);
    const bool hasFill = reader.ubits(1);
    reader.ubits(11); // scaling and hinting flags, no-close flag, end cap: drawn as the start cap
    if (join == 2)
        style.miterLimit = reader.u16() / FixedEightEightUnit;
    if (hasFill)
        style.fill = readFillStyle(reader, version);
    else
        style.color = readRgba(reader);
    return style;
}

PendingLayer readStyleArrays(ByteReader& reader, int version)
{
    PendingLayer layer;
    const int fillCount = readCount(reader);
    for (int i = 0; i < fillCount && reader.ok(); ++i)
        layer.fillStyles.push_back(readFillStyle(reader, version));
    const int lineCount = readCount(reader);
    for (int i = 0; i < lineCount && reader.ok(); ++i)
        layer.lineStyles.push_back(readLineStyle(reader, version));
    layer.fillEdges.resize(layer.fillStyles.size());
    layer.lineEdges.resize(layer.lineStyles.size());
    return layer;
}

ShapeLayer finishLayer(PendingLayer& pending, Qt::FillRule rule)
{
    ShapeLayer layer;
    for (size_t i = 0; i < pending.fillStyles.size(); ++i) {
        if (!pending.fillEdges[i].empty())
            layer.fills.emplace_back(pending.fillStyles[i],
                                     chainOutlines(pending.fillEdges[i], rule));
    }
    for (size_t i = 0; i < pending.lineStyles.size(); ++i) {
        if (!pending.lineEdges[i].empty())
            layer.lines.emplace_back(pending.lineStyles[i], linePath(pending.lineEdges[i]));
    }
    return layer;
}

// The state of the pen while the shape records are read.
class ShapeRecordReader
{
public:
    ShapeRecordReader(ByteReader& reader, int version, Qt::FillRule rule, qint64& elementAllowance)
        : m_reader(reader)
        , m_version(version)
        , m_rule(rule)
        , m_elementAllowance(elementAllowance)
    {}

    std::optional<Shape> read(QRectF bounds)
    {
        startLayer();
        while (m_reader.ok()) {
            if (m_reader.ubits(1)) {
                readEdge();
            } else if (!readStyleChange()) {
                break;
            }
        }
        if (m_reader.ok())
            finishCurrentLayer();
        if (!m_reader.ok())
            return std::nullopt;
        m_shape.bounds = bounds;
        return std::move(m_shape);
    }

private:
    // Takes `elements` from the allowance; reading stops when it runs out.
    void charge(qint64 elements)
    {
        m_elementAllowance -= elements;
        if (m_elementAllowance < 0)
            m_reader.fail();
    }

    // Styles count against the allowance as path elements do: both cost memory far beyond their
    // bytes.
    void startLayer()
    {
        m_layer = readStyleArrays(m_reader, m_version);
        charge(qint64(m_layer.fillStyles.size() + m_layer.lineStyles.size()));
        m_layerCharged = 0;
        readBitCounts();
    }

    // The edges were charged as they were stored; the outlines add a start, and perhaps a
    // closing element, to each of their subpaths.
    void finishCurrentLayer()
    {
        ShapeLayer layer = finishLayer(m_layer, m_rule);
        m_layer = PendingLayer();
        charge(elementCount(layer) - m_layerCharged);
        m_shape.layers.push_back(std::move(layer));
    }

    void readBitCounts()
    {
        m_fillBits = int(m_reader.ubits(4));
        m_lineBits = int(m_reader.ubits(4));
    }

    // False at the end record.
    bool readStyleChange()
    {
        const uint32_t flags = m_reader.ubits(5);
        if (flags == 0)
            return false;
        const bool newStyles = flags & 0x10;
        if (flags & 0x01) {
            const int bits = int(m_reader.ubits(5));
            const int x = m_reader.sbits(bits);
            const int y = m_reader.sbits(bits);
            m_pen = moved(QPoint(), x, y);
        }
        if (newStyles)
            m_fill0 = m_fill1 = m_line = 0;
        if (flags & 0x02)
            m_fill0 = int(m_reader.ubits(m_fillBits));
        if (flags & 0x04)
            m_fill1 = int(m_reader.ubits(m_fillBits));
        if (flags & 0x08)
            m_line = int(m_reader.ubits(m_lineBits));
        if (newStyles) {
            finishCurrentLayer();
            startLayer();
        }
        return true;
    }

    void readEdge()
    {
        const bool straight = m_reader.ubits(1);
        const int bits = int(m_reader.ubits(4)) + 2;
        Edge edge;
        edge.from = m_pen;
        if (straight) {
            int dx = 0;
            int dy = 0;
            if (m_reader.ubits(1)) {
                dx = m_reader.sbits(bits);
                dy = m_reader.sbits(bits);
            } else if (m_reader.ubits(1)) {
                dy = m_reader.sbits(bits);
            } else {
                dx = m_reader.sbits(bits);
            }
            edge.to = moved(m_pen, dx, dy);
            edge.control = (edge.from + edge.to) / 2;
        } else {
            edge.curved = true;
            const int controlX = m_reader.sbits(bits);
            const int controlY = m_reader.sbits(bits);
            const int anchorX = m_reader.sbits(bits);
            const int anchorY = m_reader.sbits(bits);
            edge.control = moved(m_pen, controlX, controlY);
            edge.to = moved(edge.control, anchorX, anchorY);
        }
        m_pen = edge.to;
        addEdge(edge);
    }

    // An edge is stored once for each style it draws with, every copy charged as the path
    // elements it will become.
    void addEdge(const Edge& edge)
    {
        const int copies = int(validIndex(m_fill1, m_layer.fillEdges)) +
                           int(validIndex(m_fill0, m_layer.fillEdges)) +
                           int(validIndex(m_line, m_layer.lineEdges));
        const qint64 elements = qint64(copies) * pathElements(edge);
        charge(elements);
        if (!m_reader.ok())
            return;
        m_layerCharged += elements;
        if (validIndex(m_fill1, m_layer.fillEdges))
            m_layer.fillEdges[m_fill1 - 1].push_back(edge);
        if (validIndex(m_fill0, m_layer.fillEdges))
            m_layer.fillEdges[m_fill0 - 1].push_back(edge.reversed());
        if (validIndex(m_line, m_layer.lineEdges))
            m_layer.lineEdges[m_line - 1].push_back(edge);
    }

    // A style index out of its array draws nothing, as index 0 does.
    static bool validIndex(int index, const std::vector<std::vector<Edge>>& edges)
    {
        return index > 0 && size_t(index) <= edges.size();
    }

    ByteReader& m_reader;
    const int m_version;
    const Qt::FillRule m_rule;
    qint64& m_elementAllowance;
    Shape m_shape;
    PendingLayer m_layer;
    qint64 m_layerCharged = 0; // what the stored edges of the current layer were charged
    QPoint m_pen;
    int m_fillBits = 0;
    int m_lineBits = 0;
    int m_fill0 = 0;
    int m_fill1 = 0;
    int m_line = 0;
};

} // namespace

std::optional<Shape> readShape(ByteReader& reader, int version, qint64& elementAllowance)
{
    const QRectF bounds = readRect(reader);
    Qt::FillRule rule = Qt::OddEvenFill;
    if (version >= 4) {
        readRect(reader); // edge bounds
        reader.ubits(5);
        if (reader.ubits(1))
            rule = Qt::WindingFill;
        reader.ubits(2); // stroke scaling hints
        reader.align();
    }
    return ShapeRecordReader(reader, version, rule, elementAllowance).read(bounds);
}

} // namespace swf
