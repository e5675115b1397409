#pragma once

// A small writer of SWF movies for the tests, the benchmark and the fuzz seeds: bit-packed
// records, shapes with their style arrays and edges, bitmaps, placements and sprites, and the
// plain, zlib and LZMA containers. Coordinates are given in twips unless a name says pixels.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

namespace swftest {

constexpr int Twips = 20;

class BitWriter
{
public:
    void ubits(uint32_t value, int count);
    void sbits(int32_t value, int count);
    void align();
    void u8(uint32_t value);
    void u16(uint32_t value);
    void u32(uint32_t value);
    void bytes(const QByteArray& data);
    void rgb(const QColor& color);
    void rgba(const QColor& color);
    const QByteArray& data();

    // Bits a signed field needs to hold every value.
    static int signedBits(std::initializer_list<int64_t> values);

private:
    QByteArray m_data;
    int m_free = 0; // unused bits of the last byte
};

QByteArray rect(int xMin, int xMax, int yMin, int yMax);
void matrix(BitWriter& out, const QTransform& transform);
// Colour transform with multiply terms in 8.8 (256 = 1) and add terms, RGB or RGBA.
void colorTransform(BitWriter& out, const std::vector<int>& multiply, const std::vector<int>& add,
                    bool withAlpha);

struct Stop
{
    int ratio; // 0..255
    QColor color;
};

// A shape: styles, then edges drawn with them. Style numbers are 1-based in the current array.
class ShapeWriter
{
public:
    explicit ShapeWriter(int version = 3)
        : m_version(version)
    {}

    int solid(const QColor& color);
    int gradient(uint8_t type, const QTransform& square, const std::vector<Stop>& stops,
                 int spread = 0, double focal = 0);
    int bitmap(uint16_t id, const QTransform& pixels, uint8_t type);
    int line(int width, const QColor& color);
    // DefineShape4 line style: caps and joins as the file codes them.
    int line4(int width, const QColor& color, int cap, int join);

    // A style change: move the pen and pick styles (-1 keeps the current one).
    void moveTo(int x, int y, int fill0 = -1, int fill1 = -1, int lineStyle = -1);
    void lineTo(int x, int y);
    void curveTo(int controlX, int controlY, int x, int y);
    // A new pair of style arrays; the styles added after it form the new arrays.
    void newStyles();
    // An axis-aligned rectangle with fill style 1 inside (clockwise on screen).
    void rectangle(int x, int y, int width, int height, int fill1);

    // The DefineShape/2/3/4 tag body with `id` and `bounds`.
    QByteArray body(uint16_t id, const QByteArray& bounds);

private:
    // Records are kept until body() writes them, because new style arrays must be known in full
    // where they start.
    struct Record
    {
        enum Kind { Move, Line, Curve, NewStyles } kind;
        int a = 0, b = 0, c = 0, d = 0;
        int fill0 = -1, fill1 = -1, line = -1;
    };
    void styleArrays(BitWriter& out, size_t set) const;
    void write(BitWriter& out, const Record& record, size_t& set) const;

    int m_version;
    std::vector<std::vector<QByteArray>> m_fills{{}};
    std::vector<std::vector<QByteArray>> m_lines{{}};
    std::vector<Record> m_records;
    int m_penX = 0;
    int m_penY = 0;
};

// A tag stream: the movie's own or a sprite's.
class TagStream
{
public:
    void tag(uint16_t code, const QByteArray& body);
    void showFrame();
    void place(uint16_t depth, std::optional<uint16_t> id, std::optional<QTransform> transform = {},
               bool move = false);
    void placeTinted(uint16_t depth, uint16_t id, const std::vector<int>& multiply,
                     const std::vector<int>& add, bool withAlpha);
    void remove(uint16_t depth);
    void label(const QByteArray& name);
    void end();
    const QByteArray& data() const { return m_data; }
    int frames() const { return m_frames; }

private:
    QByteArray m_data;
    int m_frames = 0;
};

class MovieWriter : public TagStream
{
public:
    MovieWriter(int widthPixels, int heightPixels, double rate = 12, int version = 10);
    void background(const QColor& color);
    void shape(uint16_t id, ShapeWriter& shape, int version = 3);
    void sprite(uint16_t id, TagStream& stream);
    // Declares `frames` instead of the frames written.
    void declareFrames(int frames) { m_declaredFrames = frames; }
    // Declares this stage, in twips, instead of the one of the pixels given.
    void declareStage(int xMin, int xMax, int yMin, int yMax)
    {
        m_declaredStage = rect(xMin, xMax, yMin, yMax);
    }

    QByteArray fws() const;
    QByteArray cws() const;
    QByteArray zws() const;

private:
    QByteArray header(const char* signature, uint32_t length) const;
    QByteArray movieBody() const;

    int m_width;
    int m_height;
    double m_rate;
    int m_version;
    std::optional<int> m_declaredFrames;
    std::optional<QByteArray> m_declaredStage;
};

// A rectangle of one colour, `width` x `height` pixels at (x, y) pixels: shape `id` placed at
// `depth` is the usual brick of a test movie.
void defineRectangle(MovieWriter& movie, uint16_t id, int x, int y, int width, int height,
                     const QColor& color);

// Bitmap tags.
QByteArray losslessBody(uint16_t id, const QImage& image, int format, bool withAlpha);
QByteArray jpegBytes(const QImage& image, int quality = 95);
QByteArray pngBytes(const QImage& image);
// A JPEG stream cut into the tables (SOI, DQT, DHT, EOI) and the rest (SOI, frame, scan, EOI).
std::pair<QByteArray, QByteArray> splitJpegTables(const QByteArray& jpeg);
QByteArray zlib(const QByteArray& data);

} // namespace swftest
