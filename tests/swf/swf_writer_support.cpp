#include "swf_writer_support.h"

#include <QBuffer>

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace swftest {

namespace {

// Style indexes are written 8 bits wide: room for any test shape.
constexpr int StyleBits = 8;

int fixedBits(double value)
{
    return int(std::lround(value * 65536));
}

} // namespace

void BitWriter::ubits(uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (m_free == 0) {
            m_data.append('\0');
            m_free = 8;
        }
        --m_free;
        if ((value >> i) & 1u)
            m_data[m_data.size() - 1] = char(uint8_t(m_data.back()) | (1u << m_free));
    }
}

void BitWriter::sbits(int32_t value, int count)
{
    ubits(uint32_t(value) & (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1)), count);
}

void BitWriter::align()
{
    m_free = 0;
}

void BitWriter::u8(uint32_t value)
{
    align();
    m_data.append(char(value & 0xFF));
}

void BitWriter::u16(uint32_t value)
{
    u8(value);
    u8(value >> 8);
}

void BitWriter::u32(uint32_t value)
{
    u16(value);
    u16(value >> 16);
}

void BitWriter::bytes(const QByteArray& data)
{
    align();
    m_data.append(data);
}

void BitWriter::rgb(const QColor& color)
{
    u8(color.red());
    u8(color.green());
    u8(color.blue());
}

void BitWriter::rgba(const QColor& color)
{
    rgb(color);
    u8(color.alpha());
}

const QByteArray& BitWriter::data()
{
    align();
    return m_data;
}

int BitWriter::signedBits(std::initializer_list<int64_t> values)
{
    int bits = 1;
    for (const int64_t value : values) {
        while (value < -(int64_t(1) << (bits - 1)) || value >= (int64_t(1) << (bits - 1)))
            ++bits;
    }
    return bits;
}

QByteArray rect(int xMin, int xMax, int yMin, int yMax)
{
    BitWriter out;
    const int bits = BitWriter::signedBits({xMin, xMax, yMin, yMax});
    out.ubits(bits, 5);
    for (const int value : {xMin, xMax, yMin, yMax})
        out.sbits(value, bits);
    return out.data();
}

void matrix(BitWriter& out, const QTransform& transform)
{
    out.align();
    const bool scaled = transform.m11() != 1 || transform.m22() != 1;
    out.ubits(scaled, 1);
    if (scaled) {
        const int x = fixedBits(transform.m11());
        const int y = fixedBits(transform.m22());
        const int bits = BitWriter::signedBits({x, y});
        out.ubits(bits, 5);
        out.sbits(x, bits);
        out.sbits(y, bits);
    }
    const bool rotated = transform.m12() != 0 || transform.m21() != 0;
    out.ubits(rotated, 1);
    if (rotated) {
        const int skew0 = fixedBits(transform.m12());
        const int skew1 = fixedBits(transform.m21());
        const int bits = BitWriter::signedBits({skew0, skew1});
        out.ubits(bits, 5);
        out.sbits(skew0, bits);
        out.sbits(skew1, bits);
    }
    const int dx = int(std::lround(transform.dx()));
    const int dy = int(std::lround(transform.dy()));
    const int bits = dx == 0 && dy == 0 ? 0 : BitWriter::signedBits({dx, dy});
    out.ubits(bits, 5);
    out.sbits(dx, bits);
    out.sbits(dy, bits);
    out.align();
}

void colorTransform(BitWriter& out, const std::vector<int>& multiply, const std::vector<int>& add,
                    bool withAlpha)
{
    out.align();
    const size_t channels = withAlpha ? 4 : 3;
    int bits = 1;
    for (const auto* terms : {&multiply, &add}) {
        for (size_t i = 0; i < std::min(channels, terms->size()); ++i)
            bits = std::max(bits, BitWriter::signedBits({(*terms)[i]}));
    }
    out.ubits(!add.empty(), 1);
    out.ubits(!multiply.empty(), 1);
    out.ubits(bits, 4);
    for (const auto* terms : {&multiply, &add}) {
        for (size_t i = 0; i < channels && !terms->empty(); ++i)
            out.sbits((*terms)[i], bits);
    }
    out.align();
}

int ShapeWriter::solid(const QColor& color)
{
    BitWriter out;
    out.u8(0x00);
    m_version >= 3 ? out.rgba(color) : out.rgb(color);
    m_fills.back().push_back(out.data());
    return int(m_fills.back().size());
}

int ShapeWriter::gradient(uint8_t type, const QTransform& square, const std::vector<Stop>& stops,
                          int spread, double focal)
{
    BitWriter out;
    out.u8(type);
    matrix(out, square);
    out.ubits(spread, 2);
    out.ubits(0, 2);
    out.ubits(uint32_t(stops.size()), 4);
    for (const Stop& stop : stops) {
        out.u8(stop.ratio);
        m_version >= 3 ? out.rgba(stop.color) : out.rgb(stop.color);
    }
    if (type == 0x13)
        out.u16(uint16_t(int16_t(std::lround(focal * 256))));
    m_fills.back().push_back(out.data());
    return int(m_fills.back().size());
}

int ShapeWriter::bitmap(uint16_t id, const QTransform& pixels, uint8_t type)
{
    BitWriter out;
    out.u8(type);
    out.u16(id);
    matrix(out, pixels);
    m_fills.back().push_back(out.data());
    return int(m_fills.back().size());
}

int ShapeWriter::line(int width, const QColor& color)
{
    BitWriter out;
    out.u16(width);
    m_version >= 3 ? out.rgba(color) : out.rgb(color);
    m_lines.back().push_back(out.data());
    return int(m_lines.back().size());
}

int ShapeWriter::line4(int width, const QColor& color, int cap, int join)
{
    BitWriter out;
    out.u16(width);
    out.ubits(cap, 2);
    out.ubits(join, 2);
    out.ubits(0, 1); // no fill
    out.ubits(0, 11);
    if (join == 2)
        out.u16(3 * 256);
    out.rgba(color);
    m_lines.back().push_back(out.data());
    return int(m_lines.back().size());
}

void ShapeWriter::moveTo(int x, int y, int fill0, int fill1, int lineStyle)
{
    m_records.push_back({Record::Move, x, y, 0, 0, fill0, fill1, lineStyle});
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::lineTo(int x, int y)
{
    m_records.push_back({Record::Line, x - m_penX, y - m_penY});
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::curveTo(int controlX, int controlY, int x, int y)
{
    m_records.push_back(
        {Record::Curve, controlX - m_penX, controlY - m_penY, x - controlX, y - controlY});
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::newStyles()
{
    m_records.push_back({Record::NewStyles});
    m_fills.emplace_back();
    m_lines.emplace_back();
}

void ShapeWriter::rectangle(int x, int y, int width, int height, int fill1)
{
    moveTo(x, y, 0, fill1, 0);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

void ShapeWriter::styleArrays(BitWriter& out, size_t set) const
{
    for (const auto* styles : {&m_fills[set], &m_lines[set]}) {
        if (styles->size() >= 0xFF) {
            out.u8(0xFF);
            out.u16(uint32_t(styles->size()));
        } else {
            out.u8(uint32_t(styles->size()));
        }
        for (const QByteArray& style : *styles)
            out.bytes(style);
    }
    out.ubits(StyleBits, 4);
    out.ubits(StyleBits, 4);
}

void ShapeWriter::write(BitWriter& out, const Record& record, size_t& set) const
{
    switch (record.kind) {
    case Record::Move: {
        out.ubits(0, 1);
        out.ubits(0, 1); // new styles
        out.ubits(record.line >= 0, 1);
        out.ubits(record.fill1 >= 0, 1);
        out.ubits(record.fill0 >= 0, 1);
        out.ubits(1, 1);
        const int bits = BitWriter::signedBits({record.a, record.b});
        out.ubits(bits, 5);
        out.sbits(record.a, bits);
        out.sbits(record.b, bits);
        for (const int style : {record.fill0, record.fill1, record.line}) {
            if (style >= 0)
                out.ubits(style, StyleBits);
        }
        return;
    }
    case Record::Line: {
        const int bits = std::max(2, BitWriter::signedBits({record.a, record.b}));
        out.ubits(0b11, 2);
        out.ubits(bits - 2, 4);
        const bool general = record.a != 0 && record.b != 0;
        out.ubits(general, 1);
        if (general) {
            out.sbits(record.a, bits);
            out.sbits(record.b, bits);
        } else {
            out.ubits(record.a == 0, 1); // vertical
            out.sbits(record.a == 0 ? record.b : record.a, bits);
        }
        return;
    }
    case Record::Curve: {
        const int bits =
            std::max(2, BitWriter::signedBits({record.a, record.b, record.c, record.d}));
        out.ubits(0b10, 2);
        out.ubits(bits - 2, 4);
        for (const int value : {record.a, record.b, record.c, record.d})
            out.sbits(value, bits);
        return;
    }
    case Record::NewStyles:
        out.ubits(0, 1);
        out.ubits(0b10000, 5);
        styleArrays(out, ++set);
        return;
    }
}

QByteArray ShapeWriter::body(uint16_t id, const QByteArray& bounds)
{
    BitWriter out;
    out.u16(id);
    out.bytes(bounds);
    if (m_version >= 4) {
        out.bytes(bounds); // edge bounds
        out.u8(0);
    }
    size_t set = 0;
    styleArrays(out, set);
    for (const Record& record : m_records)
        write(out, record, set);
    out.ubits(0, 6); // end of shape
    return out.data();
}

void TagStream::tag(uint16_t code, const QByteArray& body)
{
    BitWriter out;
    if (body.size() < 0x3F) {
        out.u16((code << 6) | uint32_t(body.size()));
    } else {
        out.u16((code << 6) | 0x3F);
        out.u32(uint32_t(body.size()));
    }
    out.bytes(body);
    m_data.append(out.data());
}

void TagStream::showFrame()
{
    tag(1, {});
    ++m_frames;
}

void TagStream::place(uint16_t depth, std::optional<uint16_t> id,
                      std::optional<QTransform> transform, bool move)
{
    BitWriter out;
    out.u8((transform ? 0x04 : 0) | (id ? 0x02 : 0) | (move ? 0x01 : 0));
    out.u16(depth);
    if (id)
        out.u16(*id);
    if (transform)
        matrix(out, *transform);
    tag(26, out.data());
}

void TagStream::placeTinted(uint16_t depth, uint16_t id, const std::vector<int>& multiply,
                            const std::vector<int>& add, bool withAlpha)
{
    BitWriter out;
    if (withAlpha) {
        out.u8(0x08 | 0x02);
        out.u16(depth);
        out.u16(id);
        colorTransform(out, multiply, add, true);
        tag(26, out.data());
    } else {
        out.u16(id);
        out.u16(depth);
        matrix(out, QTransform());
        colorTransform(out, multiply, add, false);
        tag(4, out.data());
    }
}

void TagStream::remove(uint16_t depth)
{
    BitWriter out;
    out.u16(depth);
    tag(28, out.data());
}

void TagStream::label(const QByteArray& name)
{
    tag(43, name + '\0');
}

void TagStream::end()
{
    tag(0, {});
}

MovieWriter::MovieWriter(int widthPixels, int heightPixels, double rate, int version)
    : m_width(widthPixels)
    , m_height(heightPixels)
    , m_rate(rate)
    , m_version(version)
{}

void MovieWriter::background(const QColor& color)
{
    BitWriter out;
    out.rgb(color);
    tag(9, out.data());
}

void MovieWriter::shape(uint16_t id, ShapeWriter& shape, int version)
{
    static constexpr uint16_t Codes[] = {2, 22, 32, 83};
    tag(Codes[version - 1], shape.body(id, rect(0, m_width * Twips, 0, m_height * Twips)));
}

void MovieWriter::sprite(uint16_t id, TagStream& stream)
{
    BitWriter out;
    out.u16(id);
    out.u16(stream.frames());
    out.bytes(stream.data());
    tag(39, out.data());
}

QByteArray MovieWriter::movieBody() const
{
    BitWriter out;
    out.bytes(m_declaredStage.value_or(rect(0, m_width * Twips, 0, m_height * Twips)));
    out.u16(uint32_t(std::lround(m_rate * 256)));
    out.u16(m_declaredFrames.value_or(frames()));
    out.bytes(data());
    return out.data();
}

QByteArray MovieWriter::header(const char* signature, uint32_t length) const
{
    BitWriter out;
    out.bytes(QByteArray(signature, 3));
    out.u8(m_version);
    out.u32(length);
    return out.data();
}

QByteArray MovieWriter::fws() const
{
    const QByteArray body = movieBody();
    return header("FWS", uint32_t(body.size() + 8)) + body;
}

QByteArray MovieWriter::cws() const
{
    const QByteArray body = movieBody();
    return header("CWS", uint32_t(body.size() + 8)) + zlib(body);
}

QByteArray MovieWriter::zws() const
{
    const QByteArray body = movieBody();
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
        return {};
    QByteArray packed(int(body.size() + body.size() / 2 + 1024), '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(body.constData());
    stream.avail_in = size_t(body.size());
    stream.next_out = reinterpret_cast<uint8_t*>(packed.data());
    stream.avail_out = size_t(packed.size());
    while (lzma_code(&stream, LZMA_FINISH) == LZMA_OK) {
    }
    packed.truncate(qsizetype(stream.total_out));
    lzma_end(&stream);
    // The ".lzma" layout is properties (5), unpacked size (8), data; a movie keeps the
    // properties and the data, with the data's length in front.
    const QByteArray properties = packed.left(5);
    const QByteArray data = packed.mid(13);
    BitWriter out;
    out.u32(uint32_t(data.size()));
    return header("ZWS", uint32_t(body.size() + 8)) + out.data() + properties + data;
}

void defineRectangle(MovieWriter& movie, uint16_t id, int x, int y, int width, int height,
                     const QColor& color)
{
    ShapeWriter shape;
    const int fill = shape.solid(color);
    shape.rectangle(x * Twips, y * Twips, width * Twips, height * Twips, fill);
    movie.shape(id, shape);
}

QByteArray losslessBody(uint16_t id, const QImage& image, int format, bool withAlpha)
{
    BitWriter out;
    out.u16(id);
    out.u8(format);
    out.u16(image.width());
    out.u16(image.height());
    QByteArray pixels;
    const QImage argb = image.convertToFormat(withAlpha ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
    if (format == 3) {
        QList<QRgb> table = argb.convertToFormat(QImage::Format_Indexed8).colorTable();
        const QImage indexed = argb.convertToFormat(QImage::Format_Indexed8, table);
        table = indexed.colorTable();
        out.u8(uint32_t(table.size() - 1));
        for (const QRgb colour : table) {
            pixels.append(char(qRed(colour)))
                .append(char(qGreen(colour)))
                .append(char(qBlue(colour)));
            if (withAlpha)
                pixels.append(char(qAlpha(colour)));
        }
        for (int y = 0; y < indexed.height(); ++y) {
            QByteArray row(reinterpret_cast<const char*>(indexed.constScanLine(y)),
                           indexed.width());
            row.append(QByteArray((4 - row.size() % 4) % 4, '\0'));
            pixels.append(row);
        }
    } else if (format == 4) {
        for (int y = 0; y < argb.height(); ++y) {
            QByteArray row;
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb c = argb.pixel(x, y);
                const int value =
                    ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
                row.append(char(value >> 8)).append(char(value & 0xFF));
            }
            row.append(QByteArray((4 - row.size() % 4) % 4, '\0'));
            pixels.append(row);
        }
    } else {
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb c = reinterpret_cast<const QRgb*>(argb.constScanLine(y))[x];
                pixels.append(char(withAlpha ? qAlpha(c) : 0))
                    .append(char(qRed(c)))
                    .append(char(qGreen(c)))
                    .append(char(qBlue(c)));
            }
        }
    }
    out.bytes(zlib(pixels));
    return out.data();
}

QByteArray jpegBytes(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::pair<QByteArray, QByteArray> splitJpegTables(const QByteArray& jpeg)
{
    QByteArray tables("\xFF\xD8", 2);
    QByteArray image("\xFF\xD8", 2);
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        const uint8_t marker = uint8_t(jpeg[at + 1]);
        if (marker == 0xDA)
            break;
        const qsizetype length = (uint8_t(jpeg[at + 2]) << 8) | uint8_t(jpeg[at + 3]);
        const QByteArray segment = jpeg.mid(at, 2 + length);
        (marker == 0xDB || marker == 0xC4 ? tables : image).append(segment);
        at += 2 + length;
    }
    tables.append("\xFF\xD9", 2);
    image.append(jpeg.mid(at));
    return {tables, image};
}

QByteArray zlib(const QByteArray& data)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(length), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &length,
             reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()));
    packed.truncate(qsizetype(length));
    return packed;
}

} // namespace swftest
