// Compiling the image of a large screen: 200 programs of 8 text areas whose plug-in answers 5 KB
// each (about 8 MB of image). The plug-in is a table in this program that hands out the same
// buffer every call, so the figure is the assembly around the plug-ins. Plain copies of a buffer
// of the image's size are measured beside it, into memory that malloc hands back warm and into
// pages fresh from the system, as a single build in the program gets them: the compiler copies
// each area's bytes once, so its rate should stay within a few copies.

#include "model/area/region_plugin_host.h"
#include "model/project/korbit_doc.h"

#include "plugin-api/item_data_records.h"
#include "plugin-api/item_plugin.h"
#include "plugin-api/item_plugin_host.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <cstring>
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

void BM_BuildScreenImage(benchmark::State& state)
{
    // The areas find their plug-in through the registered host.
    BenchPluginHost host;
    SetRegionPluginHost(&host);
    CKorbitDoc doc;
    CScreen* screen = doc.AddScreen();
    screen->Memory = kMemory8MB;
    for (int p = 0; p < kPrograms; ++p) {
        CProgram* program = screen->AddProgram();
        for (int a = 0; a < kAreasPerProgram; ++a)
            program->AddArea(kTextKind);
    }
    ScreenImageInputs inputs;
    inputs.imageId = [] { return quint16(1); };

    qsizetype imageBytes = 0;
    for (auto _ : state) {
        const ScreenImage image = screen->BuildSendData(inputs);
        if (image.overflow || image.refusal || !image.notices.empty()) {
            state.SkipWithError("the image is not complete");
            break;
        }
        imageBytes = image.bytes.size();
        benchmark::DoNotOptimize(image.bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * imageBytes);
    SetRegionPluginHost(nullptr);
    state.counters["image_bytes"] = double(imageBytes);
}
BENCHMARK(BM_BuildScreenImage)->Unit(benchmark::kMillisecond);

constexpr qsizetype kImageSize =
    1000 + kPrograms * (80 + kAreasPerProgram * (40 + kAreaBytes + 6)) + 2;

// One copy of a buffer of the image's size into a new array.
void BM_CopyImageSizedBuffer(benchmark::State& state)
{
    const qsizetype size = kImageSize;
    const QByteArray source(size, '\x5A');
    for (auto _ : state) {
        QByteArray copy(source.constData(), size);
        benchmark::DoNotOptimize(copy.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_CopyImageSizedBuffer)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_CopyIntoFreshPages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
