// One frame of a 256 x 32 full-colour multi-colour text area, hollow and stroked, for the wave,
// swing, zoom, glyph spin, typewriter and static effects (composing the picture, thresholding it
// into planes and both passes), beside thresholding the composed picture alone.
// Goal: under 2 ms a frame.
//
// The composed picture alone for the wave, swing, vertical flip, zoom and static effects.
//
// One redraw of the preview of such an area, with a background of three pictures and without.
//
// The send data of such an area, 300 frames of the wave, with a background of three pictures
// beside the same build without one (reading the library and its pictures included).
// Goal: the background at most doubles the build's time.
//
// Every time is wall-clock: a send waits for the build and the canvas for the redraw, and the
// parts are timed as what they are compared with.

#include "bench/offscreen_bench_main.h"
#include "lxedit/rtf/rtf_writer.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/frames/colour_text_frame_renderer.h"
#include "plugins/colour_text/frames/colour_text_planes.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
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

colour_text::TextFrameRenderer benchRenderer(colour_text::TextEffect effect)
{
    ColorTextItemParams params;
    params.rect = {3, 0, kWidth, kHeight};
    const colour_text::TextFrameGeometry geometry = colour_text::FrameGeometry(params, 2);
    colour_text::TextFrameSettings settings;
    settings.effect = effect;
    settings.frameCount = kFrames;
    settings.hollow = true;
    settings.stroke = true;
    settings.strokePlanes = colour_text::StrokeColourPlanes(6);
    return colour_text::TextFrameRenderer(
        geometry, colour_text::BuildGlyphs(benchText(), geometry.w0, 0), settings);
}

void BM_RenderFrame(benchmark::State& state)
{
    const auto effect = colour_text::TextEffect(state.range(0));
    const colour_text::TextFrameRenderer renderer = benchRenderer(effect);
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
    ->Arg(1)
    ->Arg(4)
    ->Arg(5)
    ->Arg(10)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The effect's picture alone, placed, before it is thresholded.
void BM_ComposeFrame(benchmark::State& state)
{
    const colour_text::TextFrameRenderer renderer =
        benchRenderer(colour_text::TextEffect(state.range(0)));
    int p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.composeFrame(p));
        p = (p + 7) % (kFrames + 1);
    }
}
BENCHMARK(BM_ComposeFrame)
    ->ArgName("effect")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_ThresholdFrameAlone(benchmark::State& state)
{
    const colour_text::TextFrameRenderer renderer = benchRenderer(colour_text::TextEffect::Static);
    const QImage picture = renderer.composeFrame(0);
    std::vector<std::uint8_t> frame(std::size_t(renderer.geometry().frameLength()));
    for (auto _ : state) {
        colour_text::BitmapToPlanes(frame.data(), renderer.geometry(), picture, 30, false);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ThresholdFrameAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three gradient pictures of the area's size and a library whose Type001 packs them.
class PackLibrary
{
public:
    PackLibrary()
    {
        QString types = QStringLiteral("<Type001 Counts=\"3\" TypeName=\"bench\" "
                                       "FileType=\"Pack\" Speed=\"100\" Select=\"0\">");
        const QColor ends[] = {Qt::red, Qt::green, Qt::blue};
        for (int n = 0; n < 3; ++n) {
            QImage picture(kWidth, kHeight, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, kWidth, kHeight);
            gradient.setColorAt(0, ends[n]);
            gradient.setColorAt(1, Qt::white);
            painter.fillRect(picture.rect(), gradient);
            painter.end();
            const QString path = m_dir.filePath(QStringLiteral("bg%1.png").arg(n));
            picture.save(path, "PNG");
            types += QStringLiteral("<Index_%1>%2</Index_%1>").arg(n).arg(path);
        }
        types += QStringLiteral("</Type001>");
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                       "<BackgroundType>") +
                        types + QStringLiteral("<Config SystemDir=\"/\"/></BackgroundType>\r\n"))
                           .toUtf8());
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Background.xml")); }

private:
    QTemporaryDir m_dir;
};

// The bench text's wave over 300 frames on the area, its background (when on) the library's
// Type001. The parameters point into this object.
struct BackgroundItem
{
    explicit BackgroundItem(bool withBackground)
    {
        params.rect = {3, 0, kWidth, kHeight};
        params.Content = reinterpret_cast<std::uint8_t*>(text.data());
        params.DataLength = std::int32_t(text.size());
        params.Effect = int(colour_text::TextEffect::Wave);
        params.Pages = 300;
        params.Speed = 50;
        params.PlayTimes = 1;
        params.BackgroundColor = withBackground ? 1 : 0;
        params.indexBackgroundColor = 0x7F7F7F;
        params.BackgroundConfigFileName = reinterpret_cast<std::uint8_t*>(libraryPath.data());
        params.BackgroundConfigFileNameLength = std::int32_t(libraryPath.size());
        params.BackgroundSelect = reinterpret_cast<std::uint8_t*>(typeKey.data());
        params.BackgroundSelectLength = std::int32_t(typeKey.size());
        context.display.nScreenWidth = 512;
        context.display.nScreenHeight = kHeight;
        context.display.nColorType = 2;
        context.display.nZoom = 1;
        context.display.nTextScan = 30;
    }

    const PackLibrary library;
    QByteArray text = writeRtf(benchText());
    QByteArray libraryPath = library.path().toUtf8();
    QByteArray typeKey = QByteArrayLiteral("Type001");
    ColorTextItemParams params;
    RegionContext context;
};

void BM_SendBuild300(benchmark::State& state)
{
    BackgroundItem item(state.range(0) != 0);
    const ColorTextItemParams& params = item.params;
    const RegionContext& context = item.context;
    // The dots the first build lights, so that a build that draws nothing shows.
    const colour_text::TextBlock first =
        colour_text::BuildSendBlock(params, context.display, context);
    std::int64_t lit = 0;
    for (const std::uint8_t byte : first.bytes)
        lit += std::popcount(byte);
    state.counters["lit"] = double(lit);
    for (auto _ : state) {
        const colour_text::TextBlock block =
            colour_text::BuildSendBlock(params, context.display, context);
        if (!block.ok()) {
            state.SkipWithError("the send data was not built");
            break;
        }
        benchmark::DoNotOptimize(block.bytes.data());
    }
}
BENCHMARK(BM_SendBuild300)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PreviewRedraw(benchmark::State& state)
{
    BackgroundItem item(state.range(0) != 0);
    colour_text::PreviewDots preview;
    int length = 0;
    if (!preview.draw(0, item.params, item.context.display, item.context, &length))
        state.SkipWithError("the preview drew nothing");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            preview.draw(0, item.params, item.context.display, item.context, &length));
    }
}
BENCHMARK(BM_PreviewRedraw)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
