// From a program start to the moment a user can work, and to an idle main window, offscreen, with
// 0, 10 and 50 realistic projects on the open-file list (each a screen of 4 programs of 8 areas of
// different kinds, text areas with their text). Each start is a process of its own (this program,
// called with --one-start): it runs the whole start-up as Lumexa does, notes when the main window
// first had nothing left to do and when it had nothing left to do with the splash gone, prints both
// and quits. The starts are made once for both figures, 21 rounds of one start with each number of
// projects, so that neither a slow start, nor the splash's coarse timer, nor a busy stretch of the
// machine puts a list of no projects behind one of 50. Two benchmarks report the two moments, each
// in wall-clock time from the moment the process was started, as the median of its starts
// (counters: the fastest and the slowest start, and how many there were):
// - BM_StartToUsableProgram: the program usable, the splash gone: what a user waits for. The
//   splash stays its second (a coarse timer, which may end it a little early) however fast the
//   start is, so this stays at about 1 s at best.
// - BM_StartToIdleMainWindow: the main window idle, the splash perhaps still over it: the
//   program's own work, to which the start-up goal applies.
// Counter: process_s, the whole process with its exit (the median).

#include "bench/bench_once.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "platform/app_folders.h"
#include "platform/startup_heap.h"
#include "plugin-api/item/area_kind.h"
#include "shell/app/application.h"
#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr char kOneStart[] = "--one-start";
// The exit code of a start whose main window did not come up with the expected screens and areas.
constexpr int kWrongStart = 3;

constexpr int kProgramsPerProject = 4;
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 128;
// One area of each kind a user mostly places, in a grid of 4 x 2.
constexpr int kAreaKinds[] = {kSingleLineTextArea, kMultiLineTextArea, kDigitalClockArea,
                              kAnalogClockArea,    kCountArea,         kTemperatureArea,
                              kColorTextArea,      kCalendarArea};
constexpr int kAreaColumns = 4;
constexpr int kAreaRows = 2;
constexpr int kAreasPerProject = kProgramsPerProject * int(std::size(kAreaKinds));

// Nanoseconds on the clock that this process and its starts share.
qint64 clockNow_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setText(CRegion& area, const QString& text)
{
    const QByteArray rtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs32 %1\\par}")
            .arg(text)
            .toLatin1();
    QString digits;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(rtf.constData()), digits,
                         int(rtf.size()));
    area.node()->SetAttribute(QStringLiteral("Content"), digits);
    area.node()->SetAttributeInt(QStringLiteral("DataLength"), int(rtf.size()));
}

void addProgram(CProjectDocument& document, int screen, int program)
{
    document.AddProgram(screen);
    const int width = kScreenWidth / kAreaColumns;
    const int height = kScreenHeight / kAreaRows;
    int i = 0;
    for (const int kind : kAreaKinds) {
        CRegion* area = document.AddArea(screen, program, kind);
        const int zoom = area->display().nZoom;
        area->SetRect(i % kAreaColumns * width * zoom, i / kAreaColumns * height * zoom,
                      width * zoom, height * zoom);
        if (isTextAreaKind(kind))
            setText(*area, QStringLiteral("Screen %1, program %2: open 8:30 to 17:00 daily")
                               .arg(screen + 1)
                               .arg(program + 1));
        ++i;
    }
}

// Writes `count` projects and lists them in the open-file list.
void writeProjects(int count)
{
    QDir(GetProjectDirectory()).removeRecursively();
    CreateProjectFolders();
    CProjectDocument document;
    for (int i = 0; i < count; ++i) {
        CScreen* screen = document.AddScreen();
        screen->width = kScreenWidth;
        screen->height = kScreenHeight;
        screen->SetFilePath(GetProjectDirectory() + QStringLiteral("/screen%1.lx3").arg(i));
        for (int program = 0; program < kProgramsPerProject; ++program)
            addProgram(document, i, program);
    }
    document.SaveAllScreens();
    document.SaveOpenFileList(CProjectDocument::OpenFileListPath());
}

struct StartTimes
{
    double mainWindowIdle_s = 0;
    double splashGoneAndIdle_s = 0;
    double process_s = 0; // the whole process with its exit
};

// The two clock readings a start prints, as seconds after `launched_ns`.
std::optional<StartTimes> readStartTimes(QProcess& start, qint64 launched_ns)
{
    qint64 idle_ns = 0;
    qint64 splashGone_ns = 0;
    QTextStream output(start.readAllStandardOutput());
    output >> idle_ns >> splashGone_ns;
    if (idle_ns <= launched_ns || splashGone_ns < idle_ns)
        return std::nullopt;
    return StartTimes{double(idle_ns - launched_ns) / 1e9,
                      double(splashGone_ns - launched_ns) / 1e9};
}

// One start of the program with `projects` projects listed; nullopt when its main window did not
// come up with every project.
std::optional<StartTimes> startOnce(int projects)
{
    writeProjects(projects);
    // With an empty list the program starts as on a first run, with one screen of its own, whose
    // areas are not counted.
    const QStringList arguments = {
        QString::fromLatin1(kOneStart), QString::number(qMax(projects, 1)),
        QString::number(projects > 0 ? projects * kAreasPerProject : -1)};
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 launched_ns = clockNow_ns();
    start.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = start.waitForFinished(60000);
    const qint64 ended_ns = clockNow_ns();
    std::optional<StartTimes> times = finished ? readStartTimes(start, launched_ns) : std::nullopt;
    if (!times || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0)
        return std::nullopt;
    times->process_s = double(ended_ns - launched_ns) / 1e9;
    return times;
}

// The numbers of listed projects the figures are taken with.
constexpr int kProjectCounts[] = {0, 10, 50};
// Starts a figure: a start swings by a tenth or more on a busy machine, and the splash's timer by
// a twentieth of its second, more than 50 projects add.
constexpr int kStarts = 21;

// Every start of the run, made once: kStarts rounds of one start with each number of projects, so
// that a busy stretch of the machine falls on every number alike. A number whose start failed
// has none.
const std::map<int, std::vector<StartTimes>>& everyStart()
{
    static const std::map<int, std::vector<StartTimes>> starts = [] {
        std::map<int, std::vector<StartTimes>> made;
        std::set<int> failed;
        for (int round = 0; round < benchonce::iterations(kStarts); ++round) {
            for (const int projects : kProjectCounts) {
                if (const std::optional<StartTimes> times = startOnce(projects))
                    made[projects].push_back(*times);
                else
                    failed.insert(projects);
            }
        }
        for (const int projects : failed)
            made.erase(projects);
        return made;
    }();
    return starts;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median over the starts with `state.range(0)` projects of the moment `timeOf` picks, as the
// one iteration's time, with the fastest and the slowest of them beside it.
void reportStarts(benchmark::State& state, double StartTimes::*timeOf)
{
    const auto starts = everyStart().find(int(state.range(0)));
    if (starts == everyStart().end()) {
        state.SkipWithError("the main window did not come up with every project");
        return;
    }
    std::vector<double> moments;
    std::vector<double> processes;
    for (const StartTimes& start : starts->second) {
        moments.push_back(start.*timeOf);
        processes.push_back(start.process_s);
    }
    for (auto _ : state)
        state.SetIterationTime(median(moments));
    state.counters["starts"] = double(moments.size());
    state.counters["fastest_ms"] = *std::min_element(moments.begin(), moments.end()) * 1000;
    state.counters["slowest_ms"] = *std::max_element(moments.begin(), moments.end()) * 1000;
    state.counters["process_s"] = median(processes);
}

void ListedProjects(benchmark::internal::Benchmark* benchmark)
{
    for (const int projects : kProjectCounts)
        benchmark->Arg(projects);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

void BM_StartToUsableProgram(benchmark::State& state)
{
    reportStarts(state, &StartTimes::splashGoneAndIdle_s);
}
BENCHMARK(BM_StartToUsableProgram)->Apply(ListedProjects);

void BM_StartToIdleMainWindow(benchmark::State& state)
{
    reportStarts(state, &StartTimes::mainWindowIdle_s);
}
BENCHMARK(BM_StartToIdleMainWindow)->Apply(ListedProjects);

bool splashShows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->windowType() == Qt::SplashScreen && window->isVisible();
    });
}

// Tells when the user-interface thread has nothing left to do: a zero timer that finds no other
// event delivered since its last round. It notes the first such moment and the first one with the
// splash gone; while the splash shows over an idle window it rests until the splash hides.
class IdleWatch : public QObject
{
public:
    explicit IdleWatch(std::function<bool()> mainWindowUp)
        : m_mainWindowUp(std::move(mainWindowUp))
    {
        qApp->installEventFilter(this);
        m_timer = startTimer(0);
    }

    qint64 idle_ns = 0;
    qint64 splashGone_ns = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != this)
            ++m_eventsSinceRound;
        if (m_resting && event->type() == QEvent::Hide && !splashShows()) {
            m_resting = false;
            m_timer = startTimer(0);
        }
        return false;
    }

    void timerEvent(QTimerEvent*) override
    {
        const bool quiet = m_eventsSinceRound == 0;
        m_eventsSinceRound = 0;
        if (!quiet || !m_mainWindowUp())
            return;
        if (idle_ns == 0)
            idle_ns = clockNow_ns();
        if (!splashShows()) {
            splashGone_ns = clockNow_ns();
            killTimer(m_timer);
            QCoreApplication::quit();
        } else if (!m_resting) {
            m_resting = true;
            killTimer(m_timer);
        }
    }

private:
    std::function<bool()> m_mainWindowUp;
    int m_timer = 0;
    int m_eventsSinceRound = 0;
    bool m_resting = false;
};

int areaCount(const CProjectDocument& document)
{
    int areas = 0;
    for (int screen = 0; screen < document.GetScreenCount(); ++screen) {
        const CScreen* shown = document.GetScreen(screen);
        for (int program = 0; program < shown->GetProgramCount(); ++program)
            areas += shown->GetProgram(program)->GetAreaCount();
    }
    return areas;
}

// One start of the program, as main() runs it, that quits once the splash is gone and the main
// window idle, and prints when that was. `expectedAreas` -1 counts no areas.
int runOneStart(int argc, char** argv, int expectedScreens, int expectedAreas)
{
    PrepareStartupHeap();
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    CLumexaApp app;
    bool up = false;
    const int status = RunLumexa(app, [&] {
        IdleWatch watch([&] {
            up = app.mainFrame()->isVisible() &&
                 app.document().GetScreenCount() == expectedScreens &&
                 (expectedAreas < 0 || areaCount(app.document()) == expectedAreas);
            return up;
        });
        const int loopStatus = QApplication::exec();
        std::printf("%lld %lld\n", static_cast<long long>(watch.idle_ns),
                    static_cast<long long>(watch.splashGone_ns));
        std::fflush(stdout);
        return loopStatus;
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
    if (argc == 4 && std::strcmp(argv[1], kOneStart) == 0)
        return runOneStart(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));

    QTemporaryDir home;
    setUpHome(home);
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
