// OpenPage of a 100-frame, 256 x 128 GIF page on a 256 x 128 full-colour area at zoom 3 (every
// frame drawn over the one before and thresholded into planes, which the page keeps for its
// preview): the first open in the process (the image-format plug-ins found and loaded), a later
// open of the same page, and an open as when the page is added (without frames kept from an
// earlier open), beside reading the same frames with QImageReader alone. Every time is wall-clock
// time: a user waits for each open.
// Goals: the first open under 150 ms; a later one within 1.5 times the decoding alone.

#include "bench/offscreen_bench_main.h"
#include "plugin-api/region_records.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/hypertext/hypertext_render.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 256;
constexpr int Height = 128;
constexpr int Frames = 100;

struct BenchPage
{
    BenchPage()
    {
        std::vector<QColor> colours;
        const QColor cycle[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
        for (int i = 0; i < Frames; ++i)
            colours.push_back(cycle[i % 4]);
        path = folder.filePath(QStringLiteral("bench.gif"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(hypertexttest::gifBytes(colours, Width, Height));
        hypertext::AppendPage(block.params, path);
        display = hypertexttest::screen(2, 3);
        display.nScreenWidth = Width;
        display.nScreenHeight = Height;
        context.params = &block.params;
        context.display = &display;
    }

    QTemporaryDir folder;
    QString path;
    hypertexttest::HyperTextBlock block{0, 0, Width, Height};
    RegionDisplayInfo display;
    hypertext::HypertextRenderContext context;
};

BenchPage& benchPage()
{
    static BenchPage page;
    return page;
}

void openGifPage(benchmark::State& state, BenchPage& page)
{
    const hypertext::OpenedPage opened = hypertext::OpenPage(page.context, 0, false, false);
    benchmark::DoNotOptimize(opened);
    if (page.block.pages[0].pageCount != Frames)
        state.SkipWithError("the page did not get every frame");
}

// The first open of a picture page in the process, once: it is registered first, and nothing
// before it reads a picture.
void BM_OpenGifPageFirst(benchmark::State& state)
{
    static bool opened = false;
    BenchPage& page = benchPage();
    for (auto _ : state) {
        if (opened) {
            state.SkipWithError("a page was opened before: run the first open on its own");
            break;
        }
        opened = true;
        openGifPage(state, page);
    }
}
BENCHMARK(BM_OpenGifPageFirst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);

// A later open of the page, which reuses the memory its frames were kept in.
void BM_OpenGifPage(benchmark::State& state)
{
    BenchPage& page = benchPage();
    for (auto _ : state)
        openGifPage(state, page);
}
BENCHMARK(BM_OpenGifPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page opened as it is added: without frames kept from an earlier open.
void BM_OpenNewGifPage(benchmark::State& state)
{
    BenchPage& page = benchPage();
    for (auto _ : state) {
        state.PauseTiming();
        hypertext::FreePagePictures(page.block.pages[0]);
        state.ResumeTiming();
        openGifPage(state, page);
    }
}
BENCHMARK(BM_OpenNewGifPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeGifAlone(benchmark::State& state)
{
    const QString path = benchPage().path;
    for (auto _ : state) {
        QImageReader reader(path);
        QImage frame;
        int frames = 0;
        while (reader.read(&frame))
            ++frames;
        if (frames != Frames)
            state.SkipWithError("the GIF did not decode");
    }
}
BENCHMARK(BM_DecodeGifAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
