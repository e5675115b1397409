// The preview's cost, on a 512 x 256 screen of three colours at zoom 3 (a picture of 1536 x 768):
// - one frame: the planes turned into the LED picture (under the picture's lock, as the preview
//   thread does it) and painted as the preview window does (the picture taken under the lock
//   into an image of 32-bit pixels, the pixels of the picture before it reused as the preview's
//   controller reuses them, then drawn onto the window's canvas of Format_RGB32), with
//   each part alone beside it, and as its reference the same picture composed alike and then
//   blitted plainly from an image of 32-bit pixels that holds it already: the frame's time beyond
//   it is the taking of the picture. Counters: ms_per_frame (wall clock), cpu_ms_per_frame (every
//   thread of the process) and core_at_60Hz, the share of one core that 60 frames a second cost.
//   The goal is under 2 ms a frame, so under 12% of a core. After the report the frame's time is
//   printed beside its reference's.
// - the whole-screen preview of 9 programs of 10 areas each, every area with its player, for
//   10 s at 60 Hz, with a window on the event loop that takes and paints every picture.
//   Counter: cores, the processor time of the whole process over the wall-clock time. The goal
//   is under a quarter of a core.
// Every time is wall-clock: the painter may hand parts of a picture to threads of its own, and the
// whole-screen preview runs on many.
// Run it offscreen: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_preview

#include "bench/ratio_reporter.h"
#include "editor/preview/preview_picture.h"
#include "platform/threads/window_message.h"
#include "player/area_player_thread.h"
#include "player/preview/led_picture.h"
#include "player/preview/preview_frame_record.h"
#include "player/preview/preview_run.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/player/area_block_support.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <deque>
#include <random>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;
constexpr int kZoom = 3;
constexpr int kColourType = 2;
constexpr int kFramesPerSecond = 60;
// The canvas around the picture: a thin frame, as the preview window has.
constexpr int kCanvasMargin = 2;

std::shared_ptr<PreviewFrame> screenFrame(int programIndex)
{
    auto frame = std::make_shared<PreviewFrame>();
    frame->zoom = kZoom;
    frame->width = kWidth;
    frame->height = kHeight;
    frame->colourType = kColourType;
    frame->programIndex = programIndex;
    frame->planes = ZeroedPreviewPlanes(kZoom, kWidth, kHeight);
    return frame;
}

void fillRandomly(PreviewPlanes& planes)
{
    std::mt19937 random(1);
    for (auto* plane : {&planes.red, &planes.green, &planes.blue}) {
        for (std::uint8_t& byte : *plane)
            byte = std::uint8_t(random());
    }
}

void compose(PreviewPlanes& planes)
{
    const LedPlanes leds{planes.red.data(), planes.green.data(), planes.blue.data(), kWidth,
                         kHeight};
    std::lock_guard lock(planes.rgbMutex);
    RenderLedPicture(leds, kZoom, planes.rgb.data());
}

// The preview window's canvas: the picture and a thin frame round it.
QImage previewCanvas()
{
    return QImage(kZoom * kWidth + 2 * kCanvasMargin, kZoom * kHeight + 2 * kCanvasMargin,
                  QImage::Format_RGB32);
}

void drawOnCanvas(QImage& canvas, const QImage& picture)
{
    QPainter painter(&canvas);
    painter.drawImage(kCanvasMargin, kCanvasMargin, picture);
}

// What the preview window does with a picture: takes it under the lock into an image of 32-bit
// pixels (TakePreviewPicture, into the pixels of the picture before) and paints that onto its
// canvas.
class PicturePainter
{
public:
    void paint(PreviewPlanes& planes)
    {
        m_picture = TakePreviewPicture(planes, kZoom, kWidth, kHeight, std::move(m_picture));
        drawOnCanvas(m_canvas, m_picture);
    }

    const QImage& canvas() const { return m_canvas; }

private:
    QImage m_picture{kZoom * kWidth, kZoom* kHeight, QImage::Format_RGB32};
    QImage m_canvas = previewCanvas();
};

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall-clock and processor time of a frame: the painter may hand parts of a large picture to
// threads of its own.
class FrameTimer
{
public:
    FrameTimer()
        : m_start(std::chrono::steady_clock::now())
        , m_processStart(processSeconds())
    {}

    void report(benchmark::State& state) const
    {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const double frames = double(state.iterations());
        const double processPerFrame = (processSeconds() - m_processStart) / frames;
        state.counters["ms_per_frame"] = wall / frames * 1000;
        state.counters["cpu_ms_per_frame"] = processPerFrame * 1000;
        state.counters["core_at_60Hz"] = processPerFrame * kFramesPerSecond;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_processStart = 0;
};

void composeFrame(benchmark::State& state)
{
    const auto frame = screenFrame(0);
    fillRandomly(*frame->planes);
    const FrameTimer timer;
    for (auto _ : state) {
        compose(*frame->planes);
        benchmark::DoNotOptimize(frame->planes->rgb.data());
    }
    timer.report(state);
}

void paintFrame(benchmark::State& state)
{
    const auto frame = screenFrame(0);
    fillRandomly(*frame->planes);
    compose(*frame->planes);
    PicturePainter painter;
    const FrameTimer timer;
    for (auto _ : state) {
        painter.paint(*frame->planes);
        benchmark::DoNotOptimize(painter.canvas().constBits());
    }
    timer.report(state);
}

void composeAndPaintFrame(benchmark::State& state)
{
    const auto frame = screenFrame(0);
    fillRandomly(*frame->planes);
    PicturePainter painter;
    const FrameTimer timer;
    for (auto _ : state) {
        compose(*frame->planes);
        painter.paint(*frame->planes);
        benchmark::DoNotOptimize(painter.canvas().constBits());
    }
    timer.report(state);
}

// The frame's reference: the same picture composed alike, then blitted plainly onto the canvas
// from an image of 32-bit pixels that holds it already, as a window that had nothing to take would
// paint it.
void composeAndBlitFrame(benchmark::State& state)
{
    const auto frame = screenFrame(0);
    fillRandomly(*frame->planes);
    compose(*frame->planes);
    const QImage picture = TakePreviewPicture(*frame->planes, kZoom, kWidth, kHeight, {});
    QImage canvas = previewCanvas();
    const FrameTimer timer;
    for (auto _ : state) {
        compose(*frame->planes);
        drawOnCanvas(canvas, picture);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    timer.report(state);
}

// The whole-screen preview.
constexpr int kPrograms = 9;
constexpr int kAreasPerProgram = 10;
constexpr int kAreaWidth = 128;
constexpr int kAreaHeight = 64;
constexpr int kAreaColumns = kWidth / kAreaWidth;
constexpr int kRun_ms = 10000;
constexpr int kProgramLength_s = 1;

int startPlayer(FrameTarget* target, FrameDataResult* frames, WorkerThread** out)
{
    return startAreaEffectPlayer(target, frames, {}, out);
}

// Two frames of dots of three colours that move in from the right, 20 ms a step, stay a second
// and are cleared: an area that keeps its player busy.
blocktest::Bytes areaBlock(const AreaGeometry& area)
{
    blocktest::Header header;
    header.area = area;
    header.display = 1;
    header.speed = 20;
    header.clear = 0;
    header.dwell = 1;
    auto dots = [](int shift) {
        return [shift](int plane, int r, int c) { return (r + c + plane + shift) % 3 == 0; };
    };
    return blocktest::block(header, blocktest::concat({blocktest::frame(area, 3, dots(0)),
                                                       blocktest::frame(area, 3, dots(1))}));
}

// The frames of the screen and the area data they point to.
struct Screen
{
    Screen()
    {
        for (int program = 0; program < kPrograms; ++program) {
            auto frame = screenFrame(program);
            frame->schedule.playType = 1;
            frame->schedule.lengthSeconds = kProgramLength_s;
            for (int i = 0; i < kAreasPerProgram; ++i) {
                const AreaGeometry area{i % kAreaColumns * kAreaWidth,
                                        i / kAreaColumns * kAreaHeight, kAreaWidth, kAreaHeight};
                const blocktest::Bytes& bytes = blocks.emplace_back(areaBlock(area));
                FrameDataResult& data = frameData.emplace_back();
                data.colorType = kColourType;
                data.data = const_cast<std::uint8_t*>(bytes.data());
                data.length = std::int32_t(bytes.size());
                data.screenWidth = kWidth;
                data.screenHeight = kHeight;
                frame->frameData.push_back(&data);
                frame->plugins.push_back(&plugin);
            }
            frames.push_back(std::move(frame));
        }
    }

    ItemPluginFunctions plugin = [] {
        ItemPluginFunctions functions{};
        functions.StartFrameThread = &startPlayer;
        return functions;
    }();
    std::deque<blocktest::Bytes> blocks;
    std::deque<FrameDataResult> frameData;
    std::vector<std::shared_ptr<PreviewFrame>> frames;
};

// The preview window: takes and paints every picture that a program posts.
class PreviewWindow : public QObject, public MessageWindow
{
public:
    explicit PreviewWindow(const std::vector<std::shared_ptr<PreviewFrame>>& frames)
        : MessageWindow(this)
    {
        onMessage(kPreviewFrameReady, [this, frames](const WindowMessage& message) {
            m_painter.paint(*frames.at(message.wParam)->planes);
            ++painted;
            return LRESULT(0);
        });
    }

    int painted = 0;

private:
    PicturePainter m_painter;
};

void wholeScreenPreview(benchmark::State& state)
{
    for (auto _ : state) {
        Screen screen;
        PreviewWindow window(screen.frames);
        for (const auto& frame : screen.frames)
            frame->target = window.messageHandle();
        auto run = PreviewRun::startScreen(screen.frames, int(screen.frames.size()),
                                           PreviewPeriod_ms(kFramesPerSecond));
        const double processBefore = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(kRun_ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cores"] = (processSeconds() - processBefore) / wall;
        state.counters["pictures_per_s"] = window.painted / wall;
        if (!run->stop())
            state.SkipWithError("the preview did not end in time");
    }
}

} // namespace

BENCHMARK(composeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(paintFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(composeAndPaintFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(composeAndBlitFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(wholeScreenPreview)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Ratio = benchreport::RatioReporter::Ratio;
    benchreport::RatioReporter reporter({Ratio{"composeAndPaintFrame", "composeAndBlitFrame",
                                               benchreport::RatioReporter::Compare::Time}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
