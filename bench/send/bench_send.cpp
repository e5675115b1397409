// An 8 MB screen from the press of send to the controller's last acknowledgement, through the
// whole program path: the send routine compiles the screen (its sheet areas' bytes from the
// benchmark's stand-in plug-in), frames it and hands the frames to the communication library as
// one chained transfer (the library sends each next frame itself), and the reply hub is told of
// every accepted frame, on the user-interface thread of a real main frame. Beside it, in the same
// run and against the same simulated controller: `lxtool send` of the same project saved to a
// file (a process of its own: start, load, compile, send), and the library's raw figure of
// bench_comm: its own 8 MB image, each frame after the acceptance of the one before, without the
// program around it; and bench_comm's two reference pairs, plain UDP round trips answered with a
// controller's short acknowledgement by a process of its own, as the simulator is, and by a
// thread of this process. They are references, not limits (bench_comm says why); each figure is
// set beside the pairs whose answering side sleeps, or looks for the next request, as the
// simulator of that figure does (busy_poll_us). That image is 8,392 frames, this screen 8,005:
// compare frame rates (items are frames, counted per second), not times; the ratios are printed
// after the report. Every time is wall-clock: the work spans threads and processes, and a user
// waits for the send. Run it in a network namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_send'

#include "comm_bench_support.h"

#include "bench/bench_once.h"

#include "comm/comm_config.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "controls/user_prompts.h"
#include "editor/tree/program_tree.h"
#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "protocol/command_frame.h"
#include "shell/app/application.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using commbench::BusyPollArguments;
using commbench::Simulator;

// Four programs of eight sheet areas, each area sending 250,000 bytes: 8,000,000 bytes of areas,
// frames of 8.2 MB in all, inside the large controller memory.
constexpr int kPrograms = 4;
constexpr int kAreasPerProgram = 8;
constexpr int kSheetKind = 9;
constexpr int kAreaWidth = 16;
constexpr int kScreenHeight = 32;
constexpr int kTimeout_ms = 120000;
// The simulated controller and the model the screen is made for: the program sends a screen's
// image only to a controller that fits it, once its search found the controller.
const QString kController = QStringLiteral("medium=net,model=Tarnis-132");
constexpr int kScreenModel = 32;

QString sheetPluginFolder()
{
    return QStringLiteral(BENCH_SHEET_PLUGIN_DIR);
}

// A message box stops the benchmark instead of waiting for a click.
class FailingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString&) override { told = key; }
    void TellAfter(QWidget*, const QString&, const QString& key) override { told = key; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Cancel; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }
    QString told;
};

// The program with its main frame, one screen of sheet areas reached at the simulated
// controller's address, selected.
class Program
{
public:
    explicit Program(const QString& controllerPlace)
    {
        CommConfig config;
        config.loopbackOnly = true;
        config.searchTargets = {controllerPlace};
        saveCommConfig(commConfigPath(), config);
        m_app = std::make_unique<CLumexaApp>(sheetPluginFolder(), m_session.path());
        m_app->CreateMainFrame();
        frame().commands().service().SetHost(
            std::make_unique<FrameServiceHost>(frame(), m_prompts));
        buildScreen(controllerPlace.toLatin1());
    }

    CMainFrame& frame() { return *m_app->mainFrame(); }
    CScreen& screen() { return *m_app->document().GetScreen(0); }

    // Presses send and waits for the controller's last word; true when it has the whole image.
    bool send()
    {
        if (!frame().activity().sendRoutine().SendFile(SendRoutine::kSendScreen))
            return false;
        while (frame().activity().isBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const LogListModel* log = frame().logPane()->logList()->lineModel();
        const LogLine last = log->line(log->rowCount() - 1);
        return last.textColour == kLogGreen;
    }

    QString problem() const { return m_prompts.told; }

    bool save(const QString& path) { return m_app->document().SaveScreen(0, path).ok; }

private:
    void buildScreen(const QByteArray& address)
    {
        CProjectDocument& document = m_app->document();
        CScreen* screen = document.AddScreen();
        screen->SetAttribute(QStringLiteral("name"), QStringLiteral("Bench"));
        screen->cardType = kScreenModel;
        screen->width = kAreaWidth * kAreasPerProgram;
        screen->height = kScreenHeight;
        screen->programMemory = 1;
        screen->communicationType = kMediumRelay;
        screen->controllerAddress = address;
        for (int p = 0; p < kPrograms; ++p) {
            CProgram* program = document.AddProgram(0);
            program->ProgramCheck = 1;
            for (int a = 0; a < kAreasPerProgram; ++a) {
                CRegion* area = document.AddArea(0, p, kSheetKind);
                const int zoom = area->display().nZoom;
                area->SetRect(a * kAreaWidth * zoom, 0, kAreaWidth * zoom, kScreenHeight * zoom);
            }
        }
        frame().fileView()->BuildScreenNodes(0);
        frame().SetSelectedItem({0, -1, -1});
    }

    QTemporaryDir m_session;
    FailingPrompts m_prompts;
    std::unique_ptr<CLumexaApp> m_app;
};

void BM_SendFromTheProgram(benchmark::State& state)
{
    Simulator simulator(kController, int(state.range(0)));
    if (simulator.place().isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    Program program(simulator.place());
    int frames = 0;
    for (auto _ : state) {
        if (!program.send()) {
            state.SkipWithError(
                ("the controller did not confirm the screen " + program.problem().toStdString())
                    .c_str());
            return;
        }
        // The log pane's bar runs over the frames of the transfer.
        frames = program.frame().logPane()->progressBar()->maximum();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_SendFromTheProgram)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(benchonce::minTime(2));

void BM_LxtoolSend(benchmark::State& state)
{
    Simulator simulator(kController, int(state.range(0)));
    if (simulator.place().isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("Bench.lx3"));
    const QString config = folder.filePath(QStringLiteral("Comm.ini"));
    Program program(simulator.place());
    if (!program.save(project) || !saveCommConfig(config, loadCommConfig(commConfigPath()))) {
        state.SkipWithError("the project was not saved");
        return;
    }
    const QString lxtool = QCoreApplication::applicationDirPath() + QStringLiteral("/lxtool");
    int frames = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(lxtool, {QStringLiteral("send"), project, QStringLiteral("--comm-config"),
                               config, QStringLiteral("--plugin-folder"), sheetPluginFolder()});
        if (!process.waitForFinished(kTimeout_ms) || process.exitCode() != 0) {
            state.SkipWithError("lxtool send failed");
            return;
        }
        // One line per reply after the size line.
        frames = int(process.readAllStandardOutput().trimmed().count('\n'));
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_LxtoolSend)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(benchonce::minTime(2));

// bench_comm's figure: the library alone, 8 MB to one network controller in dialect 1.
void BM_RawCommFrames(benchmark::State& state)
{
    commbench::sendImage(state, kController, DialectScreenAddress);
}
BENCHMARK(BM_RawCommFrames)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(benchonce::minTime(2));

} // namespace

int main(int argc, char** argv)
{
    // The program's per-user files go to a folder of this run; it shows no window.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumexa"));
    QDir().mkpath(home.filePath(QStringLiteral("config/Lumexa")));
    QDir().mkpath(home.filePath(QStringLiteral("data/Lumexa")));
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    benchmark::Initialize(&argc, argv);
    commbench::registerReferencePairs();
    benchreport::RatioReporter reporter(commbench::besideReferencePairs(
        {"BM_SendFromTheProgram", "BM_LxtoolSend", "BM_RawCommFrames"},
        {{"BM_SendFromTheProgram", "BM_RawCommFrames"}}));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
