// Frames per second of the Flash area's stepping capture: a 30-frame, 320 x 240 movie of 40
// moving rectangles into a 320 x 240 full-colour area (the whole movie, as send data, the movie
// read and a job thread started once per run), beside drawing the same 30 frames alone with
// CFlash::GetFrameCanvas, the 32-bit picture the capture draws and thresholds, from a movie read
// per run as the capture reads it, and from one movie read once; and thresholding the 30 drawn
// frames into planes alone. After the report the capture and the thresholding are printed beside
// the drawing: the capture's time beyond its drawing is the thresholding's, and the starting and
// joining of the job's thread.
// Goal: 200 frames a second, thresholding and packing adding under 25 % to the drawing.
// Every time is wall-clock: the capture runs on a job thread that a send waits for, and the
// drawing alone is timed alike.

#include "tests/swf/swf_writer_support.h"

#include "bench/ratio_reporter.h"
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

// The 30 frames drawn as the capture job draws them: a movie stopped, each frame sought and drawn
// into the 32-bit picture the capture thresholds; everything the capture does but the
// thresholding, the packing and the job's thread.
void drawFrames(myflash::CFlash& movie)
{
    movie.SetAntialias(false);
    movie.Stop();
    for (int frame = 0; frame < Frames; ++frame) {
        movie.GotoFrame(frame);
        benchmark::DoNotOptimize(movie.GetFrameCanvas(0));
    }
}

// The capture's reference: its own drawing, from a movie read for each run as the capture reads
// it.
void GetFrameCanvasAlone(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
        drawFrames(*movie);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(GetFrameCanvasAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames from one movie read once, its drawing warm.
void GetFrameCanvasLoadedOnce(benchmark::State& state)
{
    std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
    for (auto _ : state)
        drawFrames(*movie);
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(GetFrameCanvasLoadedOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capture's thresholding alone: the 30 frames, drawn once beforehand, into planes of the send
// data's layout in memory in use already.
void ThresholdEveryFrame(benchmark::State& state)
{
    std::unique_ptr<myflash::CFlash> movie = flash::loadAreaMovie(area().params);
    movie->SetAntialias(false);
    movie->Stop();
    std::vector<QImage> pictures;
    for (int frame = 0; frame < Frames; ++frame) {
        movie->GotoFrame(frame);
        pictures.push_back(movie->GetFrameCanvas(0)->copy());
    }
    const flash::MovieArea movieArea = flash::movieArea(area().params);
    const flash::Thresholds levels =
        flash::thresholds(area().params, area().display, flash::sendPlaneOrder(area().display));
    const auto slotBytes = std::size_t(movieArea.planeBytes() * 3);
    std::vector<std::uint8_t> planes(slotBytes * Frames);
    for (auto _ : state) {
        std::fill(planes.begin(), planes.end(), 0);
        for (int frame = 0; frame < Frames; ++frame)
            flash::thresholdFrame(pictures[std::size_t(frame)], movieArea, levels,
                                  planes.data() + std::size_t(frame) * slotBytes);
        benchmark::DoNotOptimize(planes.data());
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(ThresholdEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    using Ratio = benchreport::RatioReporter::Ratio;
    constexpr auto time = benchreport::RatioReporter::Compare::Time;
    benchreport::RatioReporter reporter({
        Ratio{"SteppingCapture", "GetFrameCanvasAlone", time},
        Ratio{"ThresholdEveryFrame", "GetFrameCanvasAlone", time},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
