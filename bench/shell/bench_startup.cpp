// From the application object to a shown, idle main window, offscreen, with 0, 10 and 50 projects
// on the open-file list. Each run builds the whole application in this process and ends as soon
// as the main window is up and the event queue has drained.

#include "model/korbit_doc.h"
#include "platform/app_folders.h"
#include "shell/korbit_app.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* benchHome = nullptr;

// Writes `count` screens as project files and lists them in the open-file list.
void writeProjects(int count)
{
    QDir(GetProjectDirectory()).removeRecursively();
    CreateProjectFolders();
    CKorbitDoc document;
    for (int i = 0; i < count; ++i) {
        CScreen* screen = document.AddScreen();
        screen->SetFilePath(GetProjectDirectory() + QStringLiteral("/screen%1.lx3").arg(i));
    }
    document.SaveAllScreens();
    document.SaveOpenFileList(CKorbitDoc::OpenFileListPath());
}

void BM_StartToIdleMainWindow(benchmark::State& state)
{
    const int projects = int(state.range(0));
    writeProjects(projects);
    const QString plugins = GetPluginDirectory();
    const QString session = benchHome->filePath(QStringLiteral("session"));
    for (auto _ : state) {
        auto app = std::make_unique<CKorbitApp>(plugins, session);
        if (!app->ClaimSingleInstance() || !app->InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QEventLoop idle;
        QTimer::singleShot(0, &idle, &QEventLoop::quit);
        idle.exec();
        if (!app->mainFrame()->isVisible() || app->document().GetScreenCount() != projects) {
            state.SkipWithError("the main window is not up with every project");
            break;
        }
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToIdleMainWindow)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchHome = &home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
