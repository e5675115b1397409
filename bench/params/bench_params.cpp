// Opening the screen parameter wizard with 1,000 bus files in its BusFile folder (each read as a
// unit board, listed, the pages built and loaded), beside loading the same files with the XML
// document alone. The cross page's layout at the largest model's maxima (16384 x 1024 dots of 8 x 8
// boards), with its 230 x 230 picture, beside drawing that picture alone.
// Goals: the wizard open in under 200 ms; the layout with its picture in under 20 ms.
// Every time is wall-clock: the user waits for each, and the parts are timed alike.

#include "model/project/screen_info.h"
#include "params/hardware_files/bus_file.h"
#include "params/pages/cross_layout.h"
#include "params/wizard/screen_param_wizard.h"
#include "tests/params/params_test_host.h"
#include "xml/xml_doc.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBusFiles = 1000;

struct BusFolder
{
    BusFolder()
    {
        QDir(folder.path()).mkpath(QStringLiteral("BusFile"));
        for (int id = 0; id < kBusFiles; ++id) {
            CBusFile bus;
            bus.ID = id;
            bus.cWidth = 32;
            bus.cHeight = 16;
            bus.cScanMode = std::uint8_t(id % 60);
            bus.wstrBusName = QStringLiteral("Board %1").arg(id);
            const QString path = folder.filePath(QStringLiteral("BusFile/Bus-%1.xml").arg(id));
            bus.WriteXml(path);
            paths.append(path);
        }
        host.resources = folder.path();
    }

    QTemporaryDir folder;
    QStringList paths;
    testsupport::TestParamsHost host;
};

BusFolder& busFolder()
{
    static BusFolder folder;
    return folder;
}

void BM_OpenWizard(benchmark::State& state)
{
    BusFolder& folder = busFolder();
    for (auto _ : state) {
        CScreenParamWizard wizard(folder.host, -1, 0);
        benchmark::DoNotOptimize(wizard.unitBoards().size());
    }
}
BENCHMARK(BM_OpenWizard)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadBusFilesAlone(benchmark::State& state)
{
    BusFolder& folder = busFolder();
    for (auto _ : state) {
        int loaded = 0;
        for (const QString& path : folder.paths) {
            CXmlDoc doc;
            loaded += doc.Load(path) ? 1 : 0;
        }
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadBusFilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest model: 16384 x 1024 dots; 8 x 8 boards make 2048 across and 128 rows.
constexpr int kLargestModel = 40;
constexpr CrossUnit kSmallBoard{8, 8};
constexpr CrossLayout kLargestCross{2047, 42, 2048, 43, 2047, 43};

ScreenInfo largestCrossScreen()
{
    ScreenInfo params;
    params.cardType = kLargestModel;
    params.screenType = 1;
    return params;
}

void BM_CrossLayoutWithPicture(benchmark::State& state)
{
    ScreenInfo params = largestCrossScreen();
    for (auto _ : state) {
        CrossLayout layout = kLargestCross;
        UpdateLayout(layout, params, kSmallBoard, kCrossCentreWidth);
        benchmark::DoNotOptimize(DrawCrossPicture(params, kSmallBoard).constBits());
    }
}
BENCHMARK(BM_CrossLayoutWithPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrossPictureAlone(benchmark::State& state)
{
    // The blocks written as the counts ask, before the model's points limit them: the whole
    // 16384 x 1024 to picture.
    ScreenInfo params = largestCrossScreen();
    const CrossLayout& l = kLargestCross;
    const CrossUnit& unit = kSmallBoard;
    params.width = unit.width * l.centreW;
    params.height = unit.height * (l.topH + l.centreH + l.bottomH);
    params.crossTopX = params.crossBottomX = unit.width * (l.centreW - l.topW) / 2;
    params.crossTopWidth = params.crossBottomWidth = unit.width * l.topW;
    params.crossTopHeight = unit.height * l.topH;
    params.crossCenterY = params.crossTopHeight;
    params.crossCenterWidth = params.width;
    params.crossCenterHeight = unit.height * l.centreH;
    params.crossBottomY = params.crossCenterY + params.crossCenterHeight;
    params.crossBottomHeight = unit.height * l.bottomH;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawCrossPicture(params, unit).constBits());
}
BENCHMARK(BM_CrossPictureAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
