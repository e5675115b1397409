// Rendering a text of 100 pages into the bit planes of a 128 x 64 area, as the text item does
// when it builds its area data (all pages) and as the editor's preview does (one page). Goals:
// all pages under 200 ms, one page under 5 ms. "Kept layout" is a renderer that keeps the text's
// layout between calls, as the editor library keeps one per editor.

#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/text_renderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 100;

EditorItemRecord areaRecord()
{
    EditorItemRecord record;
    record.width = 128;
    record.height = 64;
    record.multiLine = 1;
    record.colorType = 2;
    return record;
}

RichDocument sentences(int count)
{
    RichDocument document;
    RichRun run;
    run.format.fontFamily = QStringLiteral("LX_Font");
    run.format.halfPoints = 32; // 16 rows a line, four lines a page
    for (int i = 0; i < count; ++i)
        run.text += QStringLiteral("Open %1:30 daily, ").arg(i % 24);
    document.paragraphs.front().runs.push_back(run);
    return document;
}

// Enough text for kPages pages.
const RichDocument& longText()
{
    static const RichDocument text = [] {
        int count = 50;
        while (renderPlanes(sentences(count), areaRecord(), -1)->pageCount < kPages)
            count += 25;
        return sentences(count);
    }();
    return text;
}

void BM_AllPages(benchmark::State& state)
{
    const RichDocument& text = longText();
    int pages = 0;
    for (auto _ : state) {
        const std::optional<RenderedPlanes> planes = renderPlanes(text, areaRecord(), -1);
        pages = planes->pageCount;
        benchmark::DoNotOptimize(planes->data.data());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AllPages)->Unit(benchmark::kMillisecond);

void BM_OnePage(benchmark::State& state)
{
    const RichDocument& text = longText();
    for (auto _ : state) {
        const std::optional<RenderedPlanes> planes = renderPlanes(text, areaRecord(), kPages / 2);
        benchmark::DoNotOptimize(planes->data.data());
    }
}
BENCHMARK(BM_OnePage)->Unit(benchmark::kMillisecond);

void BM_OnePageKeptLayout(benchmark::State& state)
{
    const RichDocument& text = longText();
    TextRenderer renderer;
    int page = 0;
    for (auto _ : state) {
        const std::optional<RenderedPlanes> planes =
            renderer.render(text, areaRecord(), page++ % kPages + 1);
        benchmark::DoNotOptimize(planes->data.data());
    }
}
BENCHMARK(BM_OnePageKeptLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LoadPrivateFonts(QStringLiteral("LX_Font"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
