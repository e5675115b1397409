// Frames per second of the Flash area's stepping capture: a 30-frame, 320 x 240 movie of 40
// moving rectangles into a 320 x 240 full-colour area (the whole movie, as send data, the movie
// read and a job thread started once per run), beside drawing the same 30 frames alone
// (CFlash::GetFrameImage, and CFlash::GetFrameCanvas, which the capture draws with) from a movie
// read per run as the capture reads it, and from one movie read once; and thresholding one drawn
// frame into planes.
// Goal: 200 frames a second, thresholding and packing adding under 25 % to the drawing.
// Every time is wall-clock: the capture runs on a job thread that a send waits for, and the
// drawing alone is timed alike.

#include "tests/swf/swf_writer_support.h"

#include "plugin-api/region_records.h"
#include "plugins/flash/flash_capture.h"
#include "plugins/flash/flash_render.h"
#include "swf/flash.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace swftest;

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Frames = 30;
constexpr int Rectangles = 40;

QByteArray benchMovie()
{
    MovieWriter movie(Width, Height, 30);
    movie.background(Qt::black);
    for (int i = 0; i < Rectangles; ++i) {
        const QColor colour = QColor::fromHsv(i * 360 / Rectangles, 200, 230);
        defineRectangle(movie, uint16_t(i + 1), (i * 37) % (Width - 40), (i * 53) % (Height - 30),
                        40, 30, colour);
        movie.place(uint16_t(i + 1), uint16_t(i + 1));
    }
    movie.showFrame();
    for (int frame = 1; frame < Frames; ++frame) {
        for (int i = 0; i < Rectangles; ++i) {
            const QTransform step = QTransform::fromTranslate((frame * (i % 5)) * Twips, 0);
            movie.place(uint16_t(i + 1), std::nullopt, step, true);
        }
        movie.showFrame();
    }
    movie.end();
    return movie.fws();
}

struct BenchArea
{
    BenchArea()
    {
        path = dir.filePath(QStringLiteral("bench.swf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(benchMovie());
        const QString text = path.left(kItemPathLength - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), params.Path);
        params.rect = {0, 0, Width, Height};
        params.nIndexFrameCount = 19; // every frame
        params.nIndexFPS = 9;
        params.memoryLimit = 64 * 1024 * 1024;
        display.nScreenWidth = Width;
        display.nScreenHeight = Height;
        display.nColorType = 2;
    }

    QTemporaryDir dir;
    QString path;
    FlashItemParams params;
    RegionDisplayInfo display;
};

BenchArea& area()
{
    static BenchArea bench;
    return bench;
}

void SteppingCapture(benchmark::State& state)
{
    for (auto _ : state) {
        auto bytes = flash::captureSendData(area().params, area().display);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(SteppingCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 30 frames drawn as the capture job draws them: a movie read for the run, stopped, each
// frame sought and drawn; everything the capture does but the thresholding, the packing and the
// job's thread.
using DrawFunction = const QImage* (myflash::CFlash::*)(int);

void drawFrames(myflash::CFlash& movie, DrawFunction draw = &myflash::CFlash::GetFrameImage)
{
    movie.SetAntialias(false);
    movie.Stop();
    for (int frame = 0; frame < Frames; ++frame) {
        movie.GotoFrame(frame);
        benchmark::DoNotOptimize((movie.*draw)(0));
    }
}

void drawFramesOfMoviesReadPerRun(benchmark::State& state, DrawFunction draw)
{
    for (auto _ : state) {
        std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
        drawFrames(*movie, draw);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

// The goal's baseline: the movie object's 24-bit frame images.
void GetFrameImageAlone(benchmark::State& state)
{
    drawFramesOfMoviesReadPerRun(state, &myflash::CFlash::GetFrameImage);
}
BENCHMARK(GetFrameImageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing the capture itself does, into the 32-bit picture it thresholds: the capture's time
// beyond this is the thresholding, the packing and the job's thread.
void GetFrameCanvasAlone(benchmark::State& state)
{
    drawFramesOfMoviesReadPerRun(state, &myflash::CFlash::GetFrameCanvas);
}
BENCHMARK(GetFrameCanvasAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames from one movie read once, its drawing warm: the drawing alone.
void GetFrameImageLoadedOnce(benchmark::State& state)
{
    std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
    for (auto _ : state)
        drawFrames(*movie);
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(GetFrameImageLoadedOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThresholdOneFrame(benchmark::State& state)
{
    std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
    movie->SetAntialias(false);
    const QImage picture = *movie->GetFrameCanvas(0);
    const flash::MovieArea movieArea = flash::movieArea(area().params);
    const flash::Thresholds levels =
        flash::thresholds(area().params, area().display, flash::PlaneOrder::RedGreenBlue);
    std::vector<std::uint8_t> planes(std::size_t(movieArea.planeBytes() * 3));
    for (auto _ : state) {
        std::fill(planes.begin(), planes.end(), 0);
        flash::thresholdFrame(picture, movieArea, levels, planes.data());
        benchmark::DoNotOptimize(planes.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ThresholdOneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
