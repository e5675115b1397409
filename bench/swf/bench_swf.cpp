// Frames per second of drawing a 30-frame, 320 x 240 movie of 50 shapes and a bitmap, each frame
// played from the one before, as the Flash area's capture does: at its own size and stretched to
// an area of 512 x 256. Beside it the tests' movie of every feature (the fuzz seed: shapes with
// lines and curves, lossless and JPEG bitmaps, a sprite, two frames on a 40 x 30 stage) stretched
// to 512 x 256. Each with and without antialiasing. The yardstick is QPainter drawing 50 equivalent
// filled paths and the same image onto an image of the same size, with nothing read or played.
// Times and frames a second are wall-clock: the capture and the preview wait for each frame, and
// the painter may hand parts of an image to threads of its own.
// Goal: 300 frames a second at 512 x 256, antialiased or not.

#include "tests/swf/swf_writer_support.h"

#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

using namespace swftest;

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Frames = 30;
constexpr int Shapes = 50;
constexpr int BitmapSize = 64;

QColor shapeColour(int i)
{
    return QColor::fromHsv(i * 360 / Shapes, 200, 230);
}

// A rounded blob of four curves and a straight edge, about 40 pixels across, at (x, y).
void blob(ShapeWriter& shape, int fill, int x, int y)
{
    const int r = 20 * Twips;
    shape.moveTo(x, y - r, 0, fill, 0);
    shape.curveTo(x + r, y - r, x + r, y);
    shape.curveTo(x + r, y + r, x, y + r);
    shape.curveTo(x - r, y + r, x - r, y);
    shape.lineTo(x, y - r);
}

QImage bitmapPicture()
{
    QImage image(BitmapSize, BitmapSize, QImage::Format_RGB32);
    for (int y = 0; y < BitmapSize; ++y) {
        for (int x = 0; x < BitmapSize; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    }
    return image;
}

QByteArray benchMovie()
{
    MovieWriter movie(Width, Height, 30);
    movie.background(Qt::black);
    movie.tag(20, losslessBody(100, bitmapPicture(), 5, false));
    ShapeWriter picture;
    const int fill = picture.bitmap(100, QTransform::fromScale(Twips, Twips), 0x41);
    picture.rectangle(0, 0, BitmapSize * Twips, BitmapSize * Twips, fill);
    movie.shape(101, picture);
    for (int i = 0; i < Shapes; ++i) {
        ShapeWriter shape;
        blob(shape, shape.solid(shapeColour(i)), 0, 0);
        movie.shape(uint16_t(i + 1), shape);
    }
    movie.place(1, 101);
    for (int frame = 0; frame < Frames; ++frame) {
        for (int i = 0; i < Shapes; ++i) {
            const double x = (i % 10) * 32 + 16 + 8 * std::sin(frame * 0.2 + i);
            const double y = (i / 10) * 48 + 24 + 8 * std::cos(frame * 0.2 + i);
            movie.place(uint16_t(i + 2), frame == 0 ? std::optional<uint16_t>(i + 1) : std::nullopt,
                        QTransform::fromTranslate(x * Twips, y * Twips), frame > 0);
        }
        movie.showFrame();
    }
    movie.end();
    return movie.cws();
}

// The arguments of a drawing benchmark: antialias (0 or 1), width and height of the image.
QImage targetImage(const benchmark::State& state)
{
    return QImage(int(state.range(1)), int(state.range(2)), QImage::Format_RGB32);
}

void drawFrames(benchmark::State& state, const QByteArray& file)
{
    const swf::MovieResult result = swf::readMovie(file);
    if (!result.movie) {
        state.SkipWithError(swf::swfErrorText(result.error));
        return;
    }
    swf::TimelinePlayer player(result.movie);
    const int frames = player.totalFrames();
    QImage image = targetImage(state);
    const bool antialias = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        player.gotoFrame(frame % frames + 1);
        swf::renderFrame(player, image, antialias);
        benchmark::DoNotOptimize(image.constBits());
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frame), benchmark::Counter::kIsRate);
}

void drawMovieFrames(benchmark::State& state)
{
    drawFrames(state, benchMovie());
}

void drawEveryFeatureFrames(benchmark::State& state)
{
    QFile file(QStringLiteral(LUMEXA_SOURCE_DIR "/tests/fuzz/fuzz_swf_corpus/features.swf"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the movie of every feature cannot be read");
        return;
    }
    drawFrames(state, file.readAll());
}

void drawWithPlainQPainter(benchmark::State& state)
{
    QPainterPath path;
    const double r = 20;
    path.moveTo(0, -r);
    path.quadTo(r, -r, r, 0);
    path.quadTo(r, r, 0, r);
    path.quadTo(-r, r, -r, 0);
    path.lineTo(0, -r);
    const QImage picture = bitmapPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage image = targetImage(state);
    const QTransform stretch =
        QTransform::fromScale(double(image.width()) / Width, double(image.height()) / Height);
    const bool antialias = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(stretch);
        painter.drawImage(0, 0, picture);
        for (int i = 0; i < Shapes; ++i) {
            const double x = (i % 10) * 32 + 16 + 8 * std::sin(frame * 0.2 + i);
            const double y = (i / 10) * 48 + 24 + 8 * std::cos(frame * 0.2 + i);
            painter.setTransform(QTransform::fromTranslate(x, y) * stretch);
            painter.fillPath(path, shapeColour(i));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        frame = (frame + 1) % Frames;
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// At the movie's own size and at an area of 512 x 256, without and with antialiasing.
void imageSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"antialias", "width", "height"});
    for (const auto& [width, height] : {std::pair(Width, Height), std::pair(512, 256)}) {
        for (int antialias : {0, 1})
            benchmark->Args({antialias, width, height});
    }
}

void areaSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"antialias", "width", "height"})->Args({0, 512, 256})->Args({1, 512, 256});
}

BENCHMARK(drawMovieFrames)->Apply(imageSizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(drawEveryFeatureFrames)->Apply(areaSize)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(drawWithPlainQPainter)->Apply(imageSizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
