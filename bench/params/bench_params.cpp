// Opening the screen parameter wizard with 1,000 bus files in its BusFile folder (each read as a
// unit board, listed, the pages built and loaded), beside loading the same files with the XML
// document alone.
// Goal: the wizard open in under 200 ms.

#include "xml/xml_doc.h"
#include "params/bus_parameter.h"
#include "params/param_setting_dlg.h"
#include "tests/params/params_test_host.h"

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
            CBusParameter bus;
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
        CParamSettingDlg wizard(folder.host, -1, 0);
        benchmark::DoNotOptimize(wizard.unitBoards().size());
    }
}
BENCHMARK(BM_OpenWizard)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LoadBusFilesAlone)->Unit(benchmark::kMillisecond);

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
