// Rendering a text of 1,000 pages into the bit planes of a 128 x 64 area, as the text item does
// when it builds its area data (all pages) and as the editor's preview does (one page). Goals:
// all pages under 100 ms; the middle page of a 100-page text under 5 ms. A page laid out afresh
// needs the pages before it, so the middle page of the 1,000-page text is shown beside that, with
// no goal of its own. "Kept layout" is a renderer that keeps the text's layout between calls, as
// the editor library keeps one per editor.
//
// Beside them, hostile texts far beyond the page cap, all pages: 200,000 short paragraphs in each
// of the layouts, 2 MB of one paragraph moving across and moving up, and the text the RTF reader
// makes of 5 MB of random bytes. Goal: each under 2 s and 300 MB (peak_MB is the process's peak
// so far: run one benchmark a process to read it). The same goal holds from the stored bytes to
// the planes, reading included, as lxtool render-text and a text area's send data take them: the
// RTF of 200,000 paragraphs, the 5 MB of random bytes (read as plain text) and 5 MB of RTF words
// in changing formats, each read no further than a text keeps (kMaxRichTextCharacters).
//
// Beside them, the multi-colour text's paths from the same 5 MB of random bytes stored as its
// text, as lxtool colour-text and movie-calls take them: the frame block and the send data of a
// 128 x 64 area for a built-in effect (the wave) and for a movie effect (the movie's first style),
// and the requests that hand the text to the movie. Same goal: each under 2 s and 300 MB.
//
// Every time is wall-clock: a send and the editor's preview wait for the rendering.

#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/text_renderer.h"
#include "lxedit/rtf/rtf_reader.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/movie/colour_text_movie_requests.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr int kPages = 1000;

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

int pageCount(int sentenceCount)
{
    return renderPlanes(sentences(sentenceCount), areaRecord(), -1)->pageCount;
}

// Enough text for `pages` pages: sized from the pages of a shorter text, then grown to the mark.
RichDocument textOfPages(int pages)
{
    constexpr int kSample = 200;
    int count = kSample * pages / std::max(pageCount(kSample), 1);
    while (pageCount(count) < pages)
        count += 25;
    return sentences(count);
}

const RichDocument& longText()
{
    static const RichDocument text = textOfPages(kPages);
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
BENCHMARK(BM_AllPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument is the text's length in pages; the page drawn is the middle one.
void BM_OnePage(benchmark::State& state)
{
    const int pages = int(state.range(0));
    const RichDocument text = pages == kPages ? longText() : textOfPages(pages);
    for (auto _ : state) {
        const std::optional<RenderedPlanes> planes = renderPlanes(text, areaRecord(), pages / 2);
        benchmark::DoNotOptimize(planes->data.data());
    }
}
BENCHMARK(BM_OnePage)
    ->ArgName("pages")
    ->Arg(100)
    ->Arg(kPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
BENCHMARK(BM_OnePageKeptLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

double peakMegabytes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

RichDocument hostileParagraphs()
{
    RichDocument document;
    document.paragraphs.clear();
    for (int i = 0; i < 200000; ++i) {
        RichParagraph paragraph;
        RichRun run;
        run.text = QStringLiteral("p%1").arg(i % 10);
        run.format.fontFamily = QStringLiteral("LX_Font");
        run.format.halfPoints = 16;
        paragraph.runs.push_back(run);
        document.paragraphs.push_back(paragraph);
    }
    return document;
}

RichDocument hostileLine()
{
    RichDocument document;
    RichRun run;
    run.text = QStringLiteral("abcdefghij ").repeated(2 * 1024 * 1024 / 11);
    run.format.fontFamily = QStringLiteral("LX_Font");
    run.format.halfPoints = 16;
    document.paragraphs.front().runs.push_back(run);
    return document;
}

QByteArray randomBytes()
{
    QByteArray blob(5 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(45);
    for (char& byte : blob)
        byte = char(random.bounded(256));
    return blob;
}

RichDocument hostileBlob()
{
    return readRtf(randomBytes()).document;
}

// Renders all pages of `text` laid out as multiLine, continuousMode.
void renderHostile(benchmark::State& state, const RichDocument& text)
{
    EditorItemRecord record = areaRecord();
    record.multiLine = std::uint8_t(state.range(0));
    record.continuousMode = std::int32_t(state.range(1));
    int pages = 0;
    for (auto _ : state) {
        const std::optional<RenderedPlanes> planes = renderPlanes(text, record, -1);
        pages = planes->pageCount;
        benchmark::DoNotOptimize(planes->data.data());
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_HostileParagraphs(benchmark::State& state)
{
    static const RichDocument text = hostileParagraphs();
    renderHostile(state, text);
}
// Wrapped or one line a paragraph, in pages, moving across and moving up.
BENCHMARK(BM_HostileParagraphs)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_HostileLine(benchmark::State& state)
{
    static const RichDocument text = hostileLine();
    renderHostile(state, text);
}
BENCHMARK(BM_HostileLine)
    ->Args({0, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_HostileBlob(benchmark::State& state)
{
    static const RichDocument text = hostileBlob();
    renderHostile(state, text);
}
BENCHMARK(BM_HostileBlob)
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The stored form of a text of 200,000 short paragraphs.
QByteArray hostileParagraphsRtf()
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs16 ";
    for (int i = 0; i < 200000; ++i)
        rtf += "p" + QByteArray::number(i % 10) + "\\par ";
    return rtf + "}";
}

// 5 MB of RTF: words in groups of changing formats, a paragraph every 40 words.
QByteArray formattedRtf()
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}{\\colortbl;\\red255\\green0\\blue0;}"
                     "\\f0\\fs16 ";
    for (int word = 0; rtf.size() < 5 * 1024 * 1024; ++word) {
        rtf += (word % 3 == 0 ? "{\\b " : "{\\cf1 ") + QByteArray("word") +
               QByteArray::number(word % 100) + " }";
        if (word % 40 == 39)
            rtf += "\\par ";
    }
    return rtf + "}";
}

// From the stored bytes to all pages' planes, as lxtool render-text and a text area's send data.
void renderStored(benchmark::State& state, const QByteArray& bytes)
{
    int pages = 0;
    for (auto _ : state) {
        const RtfReadResult read = readRtf(bytes);
        const std::optional<RenderedPlanes> planes = renderPlanes(read.document, areaRecord(), -1);
        pages = planes->pageCount;
        benchmark::DoNotOptimize(planes->data.data());
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_StoredParagraphs(benchmark::State& state)
{
    static const QByteArray bytes = hostileParagraphsRtf();
    renderStored(state, bytes);
}
BENCHMARK(BM_StoredParagraphs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StoredRandomBytes(benchmark::State& state)
{
    static const QByteArray bytes = randomBytes();
    renderStored(state, bytes);
}
BENCHMARK(BM_StoredRandomBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StoredFormattedText(benchmark::State& state)
{
    static const QByteArray bytes = formattedRtf();
    renderStored(state, bytes);
}
BENCHMARK(BM_StoredFormattedText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A multi-colour text area of 128 x 64 on a full-colour screen, 30 frames of effect `effect`,
// whose stored text is `stored`. The parameters point into this object.
struct ColourTextItem
{
    ColourTextItem(const QByteArray& stored, int effect)
        : text(stored)
    {
        params.rect = {0, 0, 128, 64};
        params.Content = reinterpret_cast<std::uint8_t*>(text.data());
        params.DataLength = std::int32_t(text.size());
        params.Effect = effect;
        params.Pages = 30;
        params.Speed = 50;
        params.PlayTimes = 1;
        context.display.nScreenWidth = 128;
        context.display.nScreenHeight = 64;
        context.display.nColorType = 2;
        context.display.nZoom = 1;
        context.display.nTextScan = 30;
    }

    QByteArray text;
    ColorTextItemParams params;
    RegionContext context;
};

// Arguments: the effect, and 0 for the frame block (lxtool colour-text --data frames) or 1 for
// the send data.
void BM_ColourTextStoredRandomBytes(benchmark::State& state)
{
    static const QByteArray bytes = randomBytes();
    ColourTextItem item(bytes, int(state.range(0)));
    // The user's combinations are no part of the text's cost.
    const colour_text::EffectCombinations none;
    for (auto _ : state) {
        const colour_text::TextBlock block =
            state.range(1) == 0 ? colour_text::BuildFrameBlock(item.params, item.context.display,
                                                               item.context, &none)
                                : colour_text::BuildSendBlock(item.params, item.context.display,
                                                              item.context, &none);
        if (!block.ok()) {
            state.SkipWithError("the block was not built");
            break;
        }
        benchmark::DoNotOptimize(block.bytes.data());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ColourTextStoredRandomBytes)
    ->ArgNames({"effect", "send"})
    ->ArgsProduct({{0, colour_text::kBuiltInEffectCount}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The requests of lxtool movie-calls: the stored text read as the editor holds it and handed to
// the movie's first style.
void BM_MovieCallsStoredRandomBytes(benchmark::State& state)
{
    static const QByteArray bytes = randomBytes();
    qsizetype requests = 0;
    for (auto _ : state) {
        const RtfReadResult read = colour_text::ReadItemText(bytes);
        const QStringList calls = colour_text::MovieTextRequests(read.document, 128, 64, 0);
        requests = calls.size();
        benchmark::DoNotOptimize(calls.data());
    }
    state.counters["requests"] = double(requests);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_MovieCallsStoredRandomBytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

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
