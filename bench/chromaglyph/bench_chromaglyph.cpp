// One frame of a 256 x 32 full-colour multi-colour text area, hollow and stroked, for the wave,
// glyph spin, typewriter and static effects (composing the picture, thresholding it into planes
// and both passes), beside thresholding the composed picture alone.
// Goal: under 2 ms a frame.

#include "bench/offscreen_bench_main.h"
#include "plugin-api/item_params_colortext.h"
#include "plugins/chromaglyph/chromaglyph_frame_renderer.h"
#include "plugins/chromaglyph/chromaglyph_planes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 32;
constexpr int kFrames = 60;

// A 12-point line of the LED face in the seven stroke colours, as wide as the area takes.
RichDocument benchText()
{
    const QRgb colours[] = {qRgb(255, 0, 0),    qRgb(0, 255, 0),   qRgb(255, 255, 0),
                            qRgb(0, 0, 255),    qRgb(255, 0, 255), qRgb(0, 255, 255),
                            qRgb(255, 255, 255)};
    RichDocument document;
    const QString text = QStringLiteral("LUMEXA 2026-12-14 AHI");
    for (qsizetype i = 0; i < text.size(); ++i) {
        RichRun run;
        run.text = text.mid(i, 1);
        run.format.fontFamily = QStringLiteral("LX_Font");
        run.format.halfPoints = 24;
        run.format.colour = colours[i % 7];
        document.paragraphs.front().runs.push_back(run);
    }
    return document;
}

chromaglyph::TextFrameRenderer benchRenderer(chromaglyph::TextEffect effect)
{
    ColorTextItemParams params;
    params.rect = {3, 0, kWidth, kHeight};
    const chromaglyph::TextFrameGeometry geometry = chromaglyph::FrameGeometry(params, 2);
    chromaglyph::TextFrameSettings settings;
    settings.effect = effect;
    settings.frameCount = kFrames;
    settings.hollow = true;
    settings.stroke = true;
    settings.strokePlanes = chromaglyph::StrokeColourPlanes(6);
    return chromaglyph::TextFrameRenderer(
        geometry, chromaglyph::BuildGlyphs(benchText(), geometry.w0, 0), settings);
}

void BM_RenderFrame(benchmark::State& state)
{
    const auto effect = chromaglyph::TextEffect(state.range(0));
    const chromaglyph::TextFrameRenderer renderer = benchRenderer(effect);
    std::vector<std::uint8_t> frame(std::size_t(renderer.geometry().frameLength()));
    renderer.renderFrame(0, frame.data());
    if (std::all_of(frame.begin(), frame.end(), [](std::uint8_t byte) { return byte == 0; }))
        state.SkipWithError("the text drew nothing: are the LED faces in the resource folder?");
    int p = 0;
    for (auto _ : state) {
        renderer.renderFrame(p, frame.data());
        benchmark::DoNotOptimize(frame.data());
        p = (p + 7) % (kFrames + 1);
    }
}
BENCHMARK(BM_RenderFrame)
    ->ArgName("effect")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond);

void BM_ThresholdFrameAlone(benchmark::State& state)
{
    const chromaglyph::TextFrameRenderer renderer = benchRenderer(chromaglyph::TextEffect::Static);
    const QImage picture = renderer.composeFrame(0);
    std::vector<std::uint8_t> frame(std::size_t(renderer.geometry().frameLength()));
    for (auto _ : state) {
        chromaglyph::BitmapToPlanes(frame.data(), renderer.geometry(), picture, 30, false);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ThresholdFrameAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
