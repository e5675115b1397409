// Shapes drawn without antialiasing: each case is a movie of one feature and the colours it must
// leave at pixel centres of the first frame.

#include "swf_render_support.h"
#include "swf_writer_support.h"

#include "swf/playing/edge_chain.h"
#include "swf/playing/movie_renderer.h"
#include "swf/reading/movie_reader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace swftest;

namespace {

struct Probe
{
    int x, y;
    QColor color;
    int tolerance = 0;
};

struct ShapeCase
{
    const char* name;
    std::function<void(MovieWriter&)> build;
    std::vector<Probe> probes;
};

// A 100 x 100 pixel movie on white with shape 1 at depth 1.
QByteArray movieWith(const std::function<void(MovieWriter&)>& build)
{
    MovieWriter movie(100, 100);
    movie.background(White);
    build(movie);
    movie.place(1, 1);
    movie.showFrame();
    movie.end();
    return movie.fws();
}

void sharedEdge(MovieWriter& movie)
{
    // Two squares side by side drawn as one outline and a middle edge that has red on its left
    // (fill 1) and blue on its right (fill 0) as it runs down.
    ShapeWriter shape;
    const int red = shape.solid(Red);
    const int blue = shape.solid(Blue);
    const int t = Twips;
    shape.moveTo(10 * t, 10 * t, 0, red, 0);
    shape.lineTo(50 * t, 10 * t);
    shape.moveTo(50 * t, 10 * t, blue, red, -1);
    shape.lineTo(50 * t, 90 * t);
    shape.moveTo(50 * t, 90 * t, 0, red, -1);
    shape.lineTo(10 * t, 90 * t);
    shape.lineTo(10 * t, 10 * t);
    shape.moveTo(50 * t, 10 * t, 0, blue, -1);
    shape.lineTo(90 * t, 10 * t);
    shape.lineTo(90 * t, 90 * t);
    shape.lineTo(50 * t, 90 * t);
    movie.shape(1, shape);
}

void curvedCorner(MovieWriter& movie)
{
    // A square whose top-right corner is a quarter circle drawn as one quadratic curve.
    ShapeWriter shape;
    const int fill = shape.solid(Green);
    const int t = Twips;
    shape.moveTo(10 * t, 10 * t, 0, fill, 0);
    shape.curveTo(90 * t, 10 * t, 90 * t, 90 * t);
    shape.lineTo(10 * t, 90 * t);
    shape.lineTo(10 * t, 10 * t);
    movie.shape(1, shape);
}

void holeInSquare(MovieWriter& movie)
{
    ShapeWriter shape;
    const int fill = shape.solid(Blue);
    const int t = Twips;
    shape.rectangle(10 * t, 10 * t, 80 * t, 80 * t, fill);
    // The hole's edges have the fill on their outer side: drawn the other way round.
    shape.moveTo(30 * t, 30 * t, fill, 0, 0);
    shape.lineTo(70 * t, 30 * t);
    shape.lineTo(70 * t, 70 * t);
    shape.lineTo(30 * t, 70 * t);
    shape.lineTo(30 * t, 30 * t);
    movie.shape(1, shape);
}

void thickLine(MovieWriter& movie)
{
    ShapeWriter shape;
    const int line = shape.line(10 * Twips, Red);
    shape.moveTo(10 * Twips, 50 * Twips, 0, 0, line);
    shape.lineTo(90 * Twips, 50 * Twips);
    movie.shape(1, shape);
}

void squareCapLine(MovieWriter& movie)
{
    // A square cap reaches half the width past the end; a flat one would not.
    ShapeWriter shape(4);
    const int line = shape.line4(20 * Twips, Blue, 2, 1);
    shape.moveTo(30 * Twips, 50 * Twips, 0, 0, line);
    shape.lineTo(70 * Twips, 50 * Twips);
    movie.shape(1, shape, 4);
}

void flatCapLine(MovieWriter& movie)
{
    ShapeWriter shape(4);
    const int line = shape.line4(20 * Twips, Blue, 1, 1);
    shape.moveTo(30 * Twips, 50 * Twips, 0, 0, line);
    shape.lineTo(70 * Twips, 50 * Twips);
    movie.shape(1, shape, 4);
}

// A square over the whole stage filled with a gradient of type `type` (0x10 linear, 0x12 radial,
// 0x13 focal) whose gradient square (32768 twips) is scaled to `size` twips, centred on the stage.
std::function<void(MovieWriter&)> gradientSquare(uint8_t type, double size, std::vector<Stop> stops,
                                                 int spread = 0, double focal = 0)
{
    return [=](MovieWriter& movie) {
        ShapeWriter shape;
        const double scale = size / 32768;
        const int fill =
            shape.gradient(type, QTransform(scale, 0, 0, scale, 1000, 1000), stops, spread, focal);
        shape.rectangle(0, 0, 2000, 2000, fill);
        movie.shape(1, shape);
    };
}

void newStyleArrays(MovieWriter& movie)
{
    // Fill 1 means red before the new arrays and green after them.
    ShapeWriter shape(2);
    const int red = shape.solid(Red);
    shape.rectangle(0, 0, 1000, 2000, red);
    shape.newStyles();
    const int green = shape.solid(Green);
    shape.rectangle(1000, 0, 1000, 2000, green);
    movie.shape(1, shape, 2);
}

void pixelCentres(MovieWriter& movie)
{
    // From x = 10.4 to 20.6 pixels: pixel 10 (centre 10.5) is in, pixel 20 (centre 20.5) is in,
    // pixel 9 and pixel 21 are out.
    ShapeWriter shape;
    const int fill = shape.solid(Red);
    shape.rectangle(208, 200, 204, 400, fill);
    movie.shape(1, shape);
}

const ShapeCase ShapeCases[] = {
    {"shared edge of two fills",
     sharedEdge,
     {{30, 50, Red}, {49, 50, Red}, {50, 50, Blue}, {70, 50, Blue}, {95, 50, White}}},
    {"curved edge",
     curvedCorner,
     {{20, 80, Green}, {85, 15, White}, {60, 40, Green}, {88, 88, Green}}},
    {"hole drawn with fill 0", holeInSquare, {{20, 20, Blue}, {50, 50, White}, {80, 80, Blue}}},
    {"line width", thickLine, {{50, 46, Red}, {50, 53, Red}, {50, 43, White}, {50, 57, White}}},
    {"square cap", squareCapLine, {{25, 50, Blue}, {75, 50, Blue}, {50, 65, White}}},
    {"flat cap", flatCapLine, {{25, 50, White}, {31, 50, Blue}, {75, 50, White}}},
    {"linear gradient",
     gradientSquare(0x10, 2000, {{0, Red}, {255, Blue}}),
     {{0, 50, Red, 8}, {99, 50, Blue, 8}, {50, 10, QColor(127, 0, 128), 6}}},
    {"radial gradient",
     gradientSquare(0x12, 2000, {{0, Green}, {255, Red}}),
     {{50, 50, Green, 8}, {0, 0, Red, 0}, {75, 50, QColor(128, 127, 0), 8}}},
    // The focal point 0.8 of the way to the right edge: the colour of the first stop is there,
    // not in the middle.
    {"focal radial gradient",
     gradientSquare(0x13, 2000, {{0, Green}, {255, Red}}, 0, 0.8),
     {{90, 50, Green, 20}, {10, 50, QColor(230, 25, 0), 40}}},
    // Half the size: beyond the square (x 25..75) the gradient runs back instead of padding, so
    // 10 pixels past an end show the colour 10 pixels before it.
    {"reflected gradient",
     gradientSquare(0x10, 1000, {{0, Red}, {255, Blue}}, 1),
     {{25, 50, Red, 8},
      {75, 50, Blue, 8},
      {85, 50, QColor(51, 0, 204), 12},
      {15, 50, QColor(204, 0, 51), 12}}},
    {"new style arrays", newStyleArrays, {{25, 50, Red}, {75, 50, Green}}},
    {"pixel centres",
     pixelCentres,
     {{9, 20, White}, {10, 20, Red}, {20, 20, Red}, {21, 20, White}}},
};

} // namespace

TEST(SwfShapes, FillsLinesAndGradientsAtPixelCentres)
{
    for (const ShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.name);
        const Rendered frame = renderMovie(movieWith(c.build), 1);
        ASSERT_EQ(frame.error, swf::SwfError::None);
        for (const Probe& probe : c.probes) {
            const QRgb pixel = frame.image.pixel(probe.x, probe.y);
            EXPECT_TRUE(near(pixel, probe.color, probe.tolerance))
                << "at " << probe.x << "," << probe.y << ": " << qPrintable(QColor(pixel).name())
                << " instead of " << qPrintable(probe.color.name());
        }
    }
}

TEST(SwfShapes, AntialiasingBlendsOnlyTheEdgePixels)
{
    // The rectangle of the pixel-centre case covers 60 % of pixel 10: blended with
    // antialiasing, full red without it; inside pixels are red either way.
    const QByteArray file = movieWith(pixelCentres);
    const Rendered smooth = renderMovie(file, 1, 0, 0, true);
    const Rendered sharp = renderMovie(file, 1, 0, 0, false);
    ASSERT_EQ(smooth.error, swf::SwfError::None);
    EXPECT_TRUE(near(sharp.image.pixel(10, 20), Red));
    EXPECT_FALSE(near(smooth.image.pixel(10, 20), Red, 20));
    EXPECT_FALSE(near(smooth.image.pixel(10, 20), White, 20));
    EXPECT_TRUE(near(smooth.image.pixel(15, 20), Red));
}

TEST(SwfShapes, StageStretchesToTheImage)
{
    // Exact fit: a 100 x 100 stage into 200 x 50 pixels.
    const QByteArray file = movieWith(sharedEdge);
    const Rendered frame = renderMovie(file, 1, 200, 50);
    ASSERT_EQ(frame.error, swf::SwfError::None);
    EXPECT_TRUE(near(frame.image.pixel(60, 25), Red));
    EXPECT_TRUE(near(frame.image.pixel(140, 25), Blue));
    EXPECT_TRUE(near(frame.image.pixel(190, 25), White));
    EXPECT_TRUE(near(frame.image.pixel(60, 2), White));
}

TEST(SwfShapes, ChainingLooksAtEachEdgeOnce)
{
    // Edges back and forth between the same two points: chaining them takes one look-up per edge,
    // not one per edge still waiting at that point.
    constexpr int Edges = 100000;
    const QPoint a(0, 0);
    const QPoint b(100, 0);
    std::vector<swf::Edge> edges;
    for (int i = 0; i < Edges; ++i)
        edges.push_back(i % 2 == 0 ? swf::Edge{a, a, b, false} : swf::Edge{b, b, a, false});
    qint64 lookups = 0;
    const QPainterPath path = swf::chainOutlines(edges, Qt::OddEvenFill, &lookups);
    EXPECT_LE(lookups, Edges);
    EXPECT_EQ(path.elementCount(), Edges + 1); // one outline: its start and every edge
}

TEST(SwfShapes, EveryStoredCopyOfAnEdgeCountsAgainstTheMovie)
{
    // Curves back and forth between two points, each drawn with fill 0, fill 1 and a line: nine
    // path elements an edge, in a file of a few kilobytes. 450,000 are refused when the movie
    // loads; 400,000 load, and one frame can draw them all.
    const auto curves = [](int count) {
        MovieWriter movie(100, 100);
        ShapeWriter shape;
        const int red = shape.solid(Red);
        const int blue = shape.solid(Blue);
        const int line = shape.line(0, Black);
        shape.moveTo(0, 0, red, blue, line);
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0)
                shape.curveTo(1000, 0, 1000, 1000);
            else
                shape.curveTo(0, 1000, 0, 0);
        }
        movie.shape(1, shape);
        movie.place(1, 1);
        movie.showFrame();
        movie.end();
        return movie.cws();
    };
    EXPECT_EQ(swf::readMovie(curves(450000)).error, swf::SwfError::TooComplex);
    const swf::MovieResult loaded = swf::readMovie(curves(400000));
    ASSERT_TRUE(loaded.movie) << swf::swfErrorText(loaded.error);
    swf::TimelinePlayer player(loaded.movie);
    ASSERT_EQ(player.gotoFrame(1), swf::SwfError::None);
    QImage image(100, 100, QImage::Format_RGB32);
    EXPECT_TRUE(swf::renderFrame(player, image, false));
}
