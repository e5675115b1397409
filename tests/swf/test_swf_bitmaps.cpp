// Bitmaps of every kind, shown through bitmap fills: the colours of a 4 x 4 test picture must come
// out where the fill puts them.

#include "swf_render_support.h"
#include "swf_writer_support.h"

#include "swf/playing/movie_renderer.h"
#include "swf/reading/bitmap_reader.h"
#include "swf/reading/movie_reader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace swftest;

namespace {

// Four 2 x 2 quarters: red, green / blue, black.
QImage quarters()
{
    QImage image(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixelColor(x, y, y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Black));
    }
    return image;
}

// A JPEG of flat quarters, large enough that the colours survive compression: 16 x 16.
QImage bigQuarters()
{
    return quarters().scaled(16, 16);
}

// Bitmap `id` as a fill of the whole 100 x 100 stage, each bitmap pixel `pixel` twips.
QByteArray filledWith(const std::function<void(MovieWriter&)>& defineBitmap, int pixel,
                      uint8_t fillType = 0x41)
{
    MovieWriter movie(100, 100);
    movie.background(White);
    defineBitmap(movie);
    ShapeWriter shape;
    const int fill = shape.bitmap(7, QTransform::fromScale(pixel, pixel), fillType);
    shape.rectangle(0, 0, 2000, 2000, fill);
    movie.shape(1, shape);
    movie.place(1, 1);
    movie.showFrame();
    movie.end();
    return movie.fws();
}

struct BitmapCase
{
    const char* name;
    std::function<void(MovieWriter&)> define;
    int pixel; // twips per bitmap pixel: 500 for a 4-pixel bitmap, 125 for a 16-pixel one
    int tolerance;
};

const BitmapCase Cases[] = {
    {"lossless colour-mapped",
     [](MovieWriter& m) { m.tag(20, losslessBody(7, quarters(), 3, false)); }, 500, 0},
    {"lossless 15-bit", [](MovieWriter& m) { m.tag(20, losslessBody(7, quarters(), 4, false)); },
     500, 0},
    {"lossless 24-bit", [](MovieWriter& m) { m.tag(20, losslessBody(7, quarters(), 5, false)); },
     500, 0},
    {"lossless2 colour-mapped",
     [](MovieWriter& m) { m.tag(36, losslessBody(7, quarters(), 3, true)); }, 500, 0},
    {"lossless2 32-bit", [](MovieWriter& m) { m.tag(36, losslessBody(7, quarters(), 5, true)); },
     500, 0},
    {"JPEG with its tables",
     [](MovieWriter& m) {
         QByteArray body("\x07\x00", 2);
         m.tag(21, body + jpegBytes(bigQuarters()));
     },
     125, 24},
    {"JPEG with an erroneous header",
     [](MovieWriter& m) {
         QByteArray body("\x07\x00\xFF\xD9\xFF\xD8", 6);
         m.tag(21, body + jpegBytes(bigQuarters()));
     },
     125, 24},
    {"JPEG with shared tables",
     [](MovieWriter& m) {
         const auto [tables, image] = splitJpegTables(jpegBytes(bigQuarters()));
         m.tag(8, tables);
         m.tag(6, QByteArray("\x07\x00", 2) + image);
     },
     125, 24},
    {"PNG in a JPEG tag",
     [](MovieWriter& m) { m.tag(21, QByteArray("\x07\x00", 2) + pngBytes(quarters())); }, 500, 0},
};

} // namespace

TEST(SwfBitmaps, EveryKindShowsItsPixels)
{
    for (const BitmapCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const Rendered frame = renderMovie(filledWith(c.define, c.pixel), 1);
        ASSERT_EQ(frame.error, swf::SwfError::None);
        // One bitmap pixel is 25 stage pixels: the quarters are 50 pixels each.
        EXPECT_TRUE(near(frame.image.pixel(20, 20), Red, c.tolerance));
        EXPECT_TRUE(near(frame.image.pixel(80, 20), Green, c.tolerance));
        EXPECT_TRUE(near(frame.image.pixel(20, 80), Blue, c.tolerance));
        EXPECT_TRUE(near(frame.image.pixel(80, 80), Black, c.tolerance));
    }
}

TEST(SwfBitmaps, AlphaPlanesBlendWithTheBackground)
{
    // Half-transparent red over white is pink, whether the alpha comes premultiplied from a
    // lossless bitmap or as a zlib plane beside a JPEG.
    QImage half(16, 16, QImage::Format_ARGB32);
    half.fill(QColor(255, 0, 0, 128));
    const QColor pink(255, 127, 127);
    const auto lossless = [&](MovieWriter& m) { m.tag(36, losslessBody(7, half, 5, true)); };
    const auto jpegWithAlpha = [&](MovieWriter& m) {
        const QByteArray jpeg = jpegBytes(half);
        BitWriter out;
        out.u16(7);
        out.u32(uint32_t(jpeg.size()));
        out.bytes(jpeg);
        out.bytes(zlib(QByteArray(16 * 16, char(128))));
        m.tag(35, out.data());
    };
    for (const auto& define : {std::function<void(MovieWriter&)>(lossless),
                               std::function<void(MovieWriter&)>(jpegWithAlpha)}) {
        const Rendered frame = renderMovie(filledWith(define, 125), 1);
        ASSERT_EQ(frame.error, swf::SwfError::None);
        EXPECT_TRUE(near(frame.image.pixel(50, 50), pink, 12))
            << qPrintable(QColor(frame.image.pixel(50, 50)).name());
    }
}

TEST(SwfBitmaps, RepeatingFillsTileAndClippedFillsStretchTheirEdges)
{
    // At 250 twips a bitmap pixel the 4-pixel bitmap is a 50-pixel tile with a 25-pixel red
    // corner: a repeating fill shows a second red corner at (50, 50). A clipped one fills the
    // rest of the stage with its edge pixels stretched outward: the top row's green to the
    // right, the left column's blue below, and the black corner pixel beyond both.
    const auto define = [](MovieWriter& m) { m.tag(20, losslessBody(7, quarters(), 5, false)); };
    const Rendered repeated = renderMovie(filledWith(define, 250, 0x42), 1);
    ASSERT_EQ(repeated.error, swf::SwfError::None);
    EXPECT_TRUE(near(repeated.image.pixel(10, 10), Red));
    EXPECT_TRUE(near(repeated.image.pixel(60, 60), Red));
    for (const uint8_t type : {0x41, 0x43}) {
        SCOPED_TRACE(type == 0x41 ? "smoothed" : "sharp");
        const Rendered clipped = renderMovie(filledWith(define, 250, type), 1);
        ASSERT_EQ(clipped.error, swf::SwfError::None);
        EXPECT_TRUE(near(clipped.image.pixel(5, 5), Red));
        EXPECT_TRUE(near(clipped.image.pixel(95, 5), Green));
        EXPECT_TRUE(near(clipped.image.pixel(5, 95), Blue));
        EXPECT_TRUE(near(clipped.image.pixel(95, 95), Black));
        EXPECT_TRUE(near(clipped.image.pixel(60, 60), Black));
    }
}

TEST(SwfBitmaps, SmoothedFillsBlendNeighbouringPixels)
{
    const auto define = [](MovieWriter& m) { m.tag(20, losslessBody(7, quarters(), 5, false)); };
    const Rendered sharp = renderMovie(filledWith(define, 500, 0x43), 1);
    const Rendered smooth = renderMovie(filledWith(define, 500, 0x41), 1);
    // Pixel 49 lies at the border of red and green, inside a red bitmap pixel.
    EXPECT_TRUE(near(sharp.image.pixel(49, 10), Red));
    EXPECT_FALSE(near(smooth.image.pixel(49, 10), Red, 20));
}

TEST(SwfBitmaps, JpegCleaningDropsTheStrayEndAndStart)
{
    const QByteArray jpeg = jpegBytes(bigQuarters());
    EXPECT_EQ(swf::cleanJpeg(QByteArray("\xFF\xD9\xFF\xD8", 4) + jpeg), jpeg);
    const auto [tables, image] = splitJpegTables(jpeg);
    // Tables with their end, then the image with its start: one stream without the pair.
    const QByteArray joined = swf::cleanJpeg(tables + image);
    EXPECT_EQ(joined.indexOf(QByteArray("\xFF\xD9\xFF\xD8", 4)), -1);
    EXPECT_EQ(joined.size(), tables.size() + image.size() - 4);
}

TEST(SwfBitmaps, AFrameIsChargedTheAreaItFillsAndTheBitmapsItTints)
{
    // A 512 x 512 bitmap filling the whole stage, placed many times, each placement tinted.
    // Drawing stops (the frame is incomplete) once the frame's pixels are spent: by tinting the
    // bitmap anew for every colour transform, or by covering a large target again and again. One
    // colour transform used by every placement is tinted once.
    struct Case
    {
        const char* name;
        int placements;
        bool distinctTints;
        int targetSize;
        bool complete;
    };
    const Case cases[] = {
        {"a new tint each time", 1100, true, 8, false},
        {"one tint, many times", 1100, false, 8, true},
        {"overdraw of a large target", 70, false, 2048, false},
    };
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(Red);
    const QByteArray bitmap = losslessBody(7, picture, 5, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieWriter movie(100, 100);
        movie.tag(20, bitmap);
        ShapeWriter shape;
        const int fill = shape.bitmap(7, QTransform::fromScale(4, 4), 0x40);
        shape.rectangle(0, 0, 2000, 2000, fill);
        movie.shape(1, shape);
        for (int i = 0; i < c.placements; ++i) {
            const int shift = c.distinctTints ? i : 0;
            movie.placeTinted(uint16_t(i + 1), 1, {}, {shift % 200, shift / 200, 0}, false);
        }
        movie.showFrame();
        movie.end();
        const swf::MovieResult loaded = swf::readMovie(movie.fws());
        ASSERT_TRUE(loaded.movie);
        swf::TimelinePlayer player(loaded.movie);
        ASSERT_EQ(player.gotoFrame(1), swf::SwfError::None);
        QImage image(c.targetSize, c.targetSize, QImage::Format_RGB32);
        EXPECT_EQ(swf::renderFrame(player, image, false), c.complete);
    }
}
