// From a program start to a shown, idle main window, offscreen, with 0, 10 and 50 projects on the
// open-file list. Each start is a process of its own (this program, called with --one-start): it
// runs the whole start-up as Lumexa does and quits as soon as the main window is up and the
// events queued by then have run. The time is the wall-clock time of that process.

#include "model/project/korbit_doc.h"
#include "platform/app_folders.h"
#include "shell/app/korbit_app.h"
#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kOneStart[] = "--one-start";
// The exit code of a start whose main window did not come up with the expected screens.
constexpr int kWrongStart = 3;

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
    // With an empty list the program starts as on a first run, with one screen of its own.
    const QStringList arguments = {QString::fromLatin1(kOneStart),
                                   QString::number(qMax(projects, 1))};
    for (auto _ : state) {
        QProcess start;
        start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start.start(QCoreApplication::applicationFilePath(), arguments);
        if (!start.waitForFinished(60000) || start.exitStatus() != QProcess::NormalExit ||
            start.exitCode() != 0) {
            state.SkipWithError("the main window did not come up with every project");
            break;
        }
    }
}
BENCHMARK(BM_StartToIdleMainWindow)
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One start of the program, as main() runs it, that quits once the main window is up and idle.
int runOneStart(int argc, char** argv, int expectedScreens)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    CKorbitApp app;
    bool up = false;
    const int status = RunLumexa(app, [&] {
        QTimer::singleShot(0, &application, [&] {
            up = app.mainFrame()->isVisible() && app.document().GetScreenCount() == expectedScreens;
            QCoreApplication::quit();
        });
        return QApplication::exec();
    });
    return status == 0 && up ? 0 : kWrongStart;
}

void setUpHome(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    // A start inherits the folders of the run that measures it.
    if (argc == 3 && std::strcmp(argv[1], kOneStart) == 0)
        return runOneStart(argc, argv, std::atoi(argv[2]));

    QTemporaryDir home;
    setUpHome(home);
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
