// Compiling the image of a large screen: 200 programs of 8 text areas whose plug-in answers 5 KB
// each (about 8 MB of image). The plug-in is a table in this program that hands out the same
// buffer every call, so the figure is the assembly around the plug-ins. A single build in the
// program gets fresh pages, and so does the build with fresh_pages:1: every large block comes
// straight from the system, as in a process that has not freed one yet. Most of its time goes
// into the system's handing out of those pages, so the build is measured with fresh_pages:0 too,
// its large blocks taken again from what the last round freed: its own cost. Beside each, a plain
// copy of a buffer of the image's size into pages of the same kind: fresh from the system, or in
// use already (warm); after the report each build is printed beside its copy. The goal is the
// build within twice the copy into fresh pages.
//
// Beside it, a screen whose areas come from the build's own text and digital-clock plug-ins, as
// lxtool image compiles one: the figure a user waits for, plug-ins' rendering included.
//
// Every time is wall-clock: a send waits for the build, and the copies are timed alike.

#include "bench/ratio_reporter.h"
#include "model/area/region_plugin_host.h"
#include "model/project/project_document.h"

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/item_plugin_host.h"
#include "tools/lxtool/support/editor_plugin_host.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int kPrograms = 200;
constexpr int kAreasPerProgram = 8;
constexpr int kAreaBytes = 5 * 1024;
constexpr int kTextKind = 1;
constexpr int kMemory8MB = 1;

std::vector<std::uint8_t> areaBytes(kAreaBytes, 0x5A);
ItemSendData sendData{areaBytes.data(), kAreaBytes, 0};

ItemSendData* BuildSendData(void*, RegionDisplayInfo*, RegionContext*, int)
{
    return &sendData;
}

class BenchPluginHost final : public ItemPluginHost
{
public:
    BenchPluginHost() { m_table.BuildSendData = &BuildSendData; }
    ItemPluginFunctions* GetPluginFunctions(int) const override { return &m_table; }
    QWidget* GetEditorWindow(int) const override { return nullptr; }
    QObject* GetEditorReceiver(int) const override { return nullptr; }
    void CreateEditorWindow(QWidget*, QWidget*, int) override {}
    void EnsureEditorWindow(int) override {}

private:
    mutable ItemPluginFunctions m_table{};
};

// Builds the screen's image once an iteration; the size of the image, or 0 when it came out
// incomplete (the run then says `incomplete`).
qsizetype timeImageBuilds(benchmark::State& state, CScreen& screen, const char* incomplete)
{
    ScreenImageInputs inputs;
    inputs.imageId = [] { return quint16(1); };
    qsizetype imageBytes = 0;
    for (auto _ : state) {
        const ScreenImage image = screen.BuildSendData(inputs);
        if (image.overflow || image.refusal || !image.notices.empty()) {
            state.SkipWithError(incomplete);
            return 0;
        }
        imageBytes = image.bytes.size();
        benchmark::DoNotOptimize(image.bytes.constData());
    }
    return imageBytes;
}

// Blocks of this size or more are mapped afresh for every allocation and unmapped when freed.
constexpr int kFreshPagesFrom = 1024 * 1024;

// Large blocks taken from and given back to what malloc keeps, while it lives: the warm builds'.
class WarmLargeBlocks
{
public:
    WarmLargeBlocks()
    {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    }
    ~WarmLargeBlocks()
    {
        mallopt(M_MMAP_THRESHOLD, kFreshPagesFrom);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
};

void BM_BuildScreenImage(benchmark::State& state)
{
    std::optional<WarmLargeBlocks> warm;
    if (state.range(0) == 0)
        warm.emplace();
    // The areas find their plug-in through the registered host.
    BenchPluginHost host;
    SetRegionPluginHost(&host);
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->programMemory = kMemory8MB;
    for (int p = 0; p < kPrograms; ++p) {
        CProgram* program = screen->AddProgram();
        for (int a = 0; a < kAreasPerProgram; ++a)
            program->AddArea(kTextKind);
    }
    const qsizetype imageBytes = timeImageBuilds(state, *screen, "the image is not complete");
    state.SetBytesProcessed(state.iterations() * imageBytes);
    SetRegionPluginHost(nullptr);
    state.counters["image_bytes"] = double(imageBytes);
}
BENCHMARK(BM_BuildScreenImage)
    ->ArgName("fresh_pages")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int kPluginPrograms = 32;
constexpr int kDigitalClockKind = 4;

// 32 programs of a 256 x 64 screen, each with a text area over the upper half and a digital clock
// below, built with the plug-ins of the build.
void BM_BuildScreenImageWithPlugins(benchmark::State& state)
{
    lxtool::EditorPluginHost plugins;
    SetRegionPluginHost(&plugins);
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->width = 256;
    screen->height = 64;
    screen->color = 2;
    for (int p = 0; p < kPluginPrograms; ++p) {
        CProgram* program = screen->AddProgram();
        for (const auto& [kind, y] : {std::pair{kTextKind, 0}, std::pair{kDigitalClockKind, 32}}) {
            CRegion* area = program->AddArea(kind);
            const int zoom = area->display().nZoom;
            area->SetRect(0, y * zoom, 256 * zoom, 32 * zoom);
        }
    }
    const qsizetype imageBytes =
        timeImageBuilds(state, *screen, "the image is not complete: are the plug-ins built?");
    SetRegionPluginHost(nullptr);
    state.counters["image_bytes"] = double(imageBytes);
}
BENCHMARK(BM_BuildScreenImageWithPlugins)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr qsizetype kImageSize =
    1000 + kPrograms * (80 + kAreasPerProgram * (40 + kAreaBytes + 6)) + 2;

// One copy of a buffer of the image's size into an array whose pages are in use already.
void BM_CopyImageSizedBuffer(benchmark::State& state)
{
    const qsizetype size = kImageSize;
    const QByteArray source(size, '\x5A');
    QByteArray copy(size, '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), source.constData(), size_t(size));
        benchmark::DoNotOptimize(copy.constData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_CopyImageSizedBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy into pages the system maps afresh each time.
void BM_CopyIntoFreshPages(benchmark::State& state)
{
    const std::vector<char> source(size_t(kImageSize), '\x5A');
    for (auto _ : state) {
        void* pages = mmap(nullptr, size_t(kImageSize), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        std::memcpy(pages, source.data(), source.size());
        benchmark::DoNotOptimize(pages);
        munmap(pages, size_t(kImageSize));
    }
    state.SetBytesProcessed(state.iterations() * kImageSize);
}
BENCHMARK(BM_CopyIntoFreshPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The text plug-in renders through its editor, a widget: the run needs an application object.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_MMAP_THRESHOLD, kFreshPagesFrom);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    using Ratio = benchreport::RatioReporter::Ratio;
    constexpr auto time = benchreport::RatioReporter::Compare::Time;
    benchreport::RatioReporter reporter({
        Ratio{"BM_BuildScreenImage/fresh_pages:1", "BM_CopyIntoFreshPages", time},
        Ratio{"BM_BuildScreenImage/fresh_pages:0", "BM_CopyImageSizedBuffer", time},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
