// controller-sim: simulated controller cards on loopback and on pseudo-terminals, for the tests,
// the benchmarks and demonstrations of Lumexa without hardware. See README.md.

#include "tools/controller-sim/controller_setup_parser.h"
#include "tools/controller-sim/places/pty_place.h"
#include "tools/controller-sim/places/udp_answerer.h"

#include "comm/comm_config.h"
#include "platform/app_folders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// A longer busy time would keep commands and other controllers waiting noticeably.
constexpr int MaxBusy_us = 100000;

int g_quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_quitPipe[1], &byte, 1);
}

// One write per line, so that the lines of the threads that save files never mix with others.
void report(const QString& line)
{
    std::fputs(line.toLocal8Bit().append('\n').constData(), stdout);
    std::fflush(stdout);
}

QString helpText(const QCommandLineParser& parser)
{
    return parser.helpText() + u'\n' + controllerSetupHelp() +
           QStringLiteral(
               "\nStandard output, one line per event:\n"
               "  listening N udp 127.0.0.1:PORT | listening N serial PATH   then: ready\n"
               "  saved N image|firmware PATH BYTES    a transfer arrived whole\n"
               "  saved N params PATH 50               a screen parameter block was kept\n"
               "  scan N begin|mode M|end              a scan-mode search step\n"
               "  repeat N seq=S                       a resent request, answered again\n"
               "  dropped|corrupted|withheld N request=R seq=S   a fault played\n"
               "  refused N FAULT code=C result=R      a frame that failed its checks\n"
               "  forced N code=C result=R             an error= fault answered\n"
               "  address N ip=.. mask=.. gateway=.. mac=..   an address change applied\n"
               "  vanished N                           a serial controller left its line\n"
               "  applied COMMAND                      a command of standard input took effect\n"
               "\nCommands on standard input (with --stdin-commands):\n"
               "  vanish N                 controller N leaves its serial line now\n"
               "  fault N KEY=VALUE,...    adds faults to controller N\n"
               "  quit\n");
}

struct Simulator
{
    std::vector<std::unique_ptr<SimController>> controllers;
    std::vector<std::unique_ptr<UdpPlace>> udpPlaces;
    std::unique_ptr<UdpAnswerer> udpAnswerer; // declared after the places: it stops first
    std::vector<std::unique_ptr<PtyPlace>> ptyPlaces;
    std::map<int, PtyPlace*> lineOf; // serial controllers by number
    CommConfig commConfig;
};

// Reports "applied LINE" once a command has taken effect, so that whoever sent it knows that the
// requests that follow meet it.
void runCommand(Simulator& simulator, const QString& line)
{
    const QStringList words = line.simplified().split(u' ');
    const int id = words.size() >= 2 ? words[1].toInt() : 0;
    if (words.first() == u"quit") {
        QCoreApplication::quit();
    } else if (words.first() == u"vanish" && simulator.lineOf.count(id)) {
        simulator.lineOf[id]->vanish();
        report(QStringLiteral("applied ") + line);
    } else if (words.first() == u"fault" && words.size() == 3 && id >= 1 &&
               id <= int(simulator.controllers.size())) {
        FaultDecider& faults = simulator.controllers[std::size_t(id - 1)]->faults();
        FaultPlan plan = faults.plan();
        QString error;
        for (const QString& setting : words[2].split(u',')) {
            const QStringList pair = setting.split(u'=');
            if (pair.size() != 2 || !plan.apply(pair[0], pair[1], &error)) {
                report(QStringLiteral("unknown %1").arg(line));
                return;
            }
        }
        faults.setPlan(plan);
        report(QStringLiteral("applied ") + line);
    } else {
        report(QStringLiteral("unknown %1").arg(line));
    }
}

void readCommands(Simulator& simulator, QByteArray& pending)
{
    char buffer[1024];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        QCoreApplication::quit(); // the one who started us is gone
        return;
    }
    pending.append(buffer, count);
    qsizetype end = 0;
    while ((end = pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(pending.first(end)).trimmed();
        pending.remove(0, end + 1);
        if (!line.isEmpty())
            runCommand(simulator, line);
    }
}

struct SimOptions
{
    QString output;
    std::uint32_t seed = 1;
    bool verbose = false;
    int busy_us = 0;
};

bool openController(Simulator& simulator, const ControllerSetup& setup, const SimOptions& options)
{
    auto controller = std::make_unique<SimController>(setup, options.output, options.seed, report,
                                                      options.verbose);
    QString error;
    if (setup.medium == SimMedium::Serial) {
        auto place = std::make_unique<PtyPlace>(*controller, report, options.busy_us);
        if (!place->open(&error)) {
            report(QStringLiteral("error controller %1: %2").arg(setup.id).arg(error));
            return false;
        }
        report(QStringLiteral("listening %1 serial %2").arg(setup.id).arg(place->path()));
        simulator.commConfig.serialPorts.append(place->path());
        simulator.lineOf[setup.id] = place.get();
        simulator.ptyPlaces.push_back(std::move(place));
    } else {
        auto place = std::make_unique<UdpPlace>(*controller, report);
        if (!place->open(&error)) {
            report(QStringLiteral("error controller %1: %2").arg(setup.id).arg(error));
            return false;
        }
        const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(place->port());
        report(QStringLiteral("listening %1 udp %2").arg(setup.id).arg(endpoint));
        (setup.medium == SimMedium::Wifi ? simulator.commConfig.wifiTargets
                                         : simulator.commConfig.searchTargets)
            .append(endpoint);
        simulator.udpPlaces.push_back(std::move(place));
    }
    simulator.controllers.push_back(std::move(controller));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("controller-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated controller cards for Lumexa: network and Wi-Fi controllers on UDP ports of "
        "127.0.0.1, serial controllers on pseudo-terminals. Every frame is checked; received "
        "screen images, firmware files and screen parameter blocks are saved into the output "
        "folder."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption controllerOption(
        QStringLiteral("controller"),
        QStringLiteral("Plays one more controller (settings below); give it once per controller."),
        QStringLiteral("settings"));
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral("Folder for received images and firmware files, named "
                       "c<N>-image-<k>.bin and c<N>-firmware-<k>.bin (default: the current "
                       "folder)."),
        QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption commConfigOption(
        QStringLiteral("comm-config"),
        QStringLiteral("Writes a communication library settings file (Comm.ini) in loopback-only "
                       "mode that reaches exactly these controllers."),
        QStringLiteral("file"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of drop-rate decisions (default 1)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("Reports every request with its payload."));
    const QCommandLineOption busyOption(
        QStringLiteral("busy-poll"),
        QStringLiteral("After each request, keeps looking for the next one for this long without "
                       "sleeping, as a controller card that never sleeps: spares the system's "
                       "wake-up per request at the cost of a busy processor (default 0)."),
        QStringLiteral("microseconds"), QStringLiteral("0"));
    const QCommandLineOption discardOption(
        QStringLiteral("discard"),
        QStringLiteral("Checks and answers every transfer but saves nothing that arrived, for "
                       "benchmarks: no files are written while a transfer is timed."));
    const QCommandLineOption stdinOption(
        QStringLiteral("stdin-commands"),
        QStringLiteral("Reads commands from standard input; ends when it closes."));
    parser.addOptions({help, controllerOption, outputOption, commConfigOption, seedOption,
                       verboseOption, busyOption, discardOption, stdinOption});
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "controller-sim: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText(parser)), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("controller-sim %s\n", qPrintable(GetProductVersion()));
        return 0;
    }
    const QStringList setups = parser.values(controllerOption);
    if (setups.isEmpty() || !parser.positionalArguments().isEmpty()) {
        std::fputs("controller-sim: give at least one --controller (see --help)\n", stderr);
        return 2;
    }
    SimOptions options;
    options.output = parser.value(outputOption);
    if (!QDir().mkpath(options.output)) {
        std::fprintf(stderr, "controller-sim: cannot create %s\n", qPrintable(options.output));
        return 2;
    }
    if (parser.isSet(discardOption))
        options.output.clear();
    options.seed = parser.value(seedOption).toUInt();
    options.verbose = parser.isSet(verboseOption);
    bool busyOk = false;
    options.busy_us = parser.value(busyOption).toInt(&busyOk);
    if (!busyOk || options.busy_us < 0 || options.busy_us > MaxBusy_us) {
        std::fprintf(stderr, "controller-sim: --busy-poll takes 0 to %d microseconds\n",
                     MaxBusy_us);
        return 2;
    }

    Simulator simulator;
    simulator.commConfig.loopbackOnly = true;
    simulator.commConfig.searchTargets.clear();
    simulator.commConfig.wifiTargets.clear();
    for (int i = 0; i < setups.size(); ++i) {
        QString error;
        const std::optional<ControllerSetup> setup = parseControllerSetup(setups[i], i + 1, &error);
        if (!setup) {
            std::fprintf(stderr, "controller-sim: controller %d: %s\n", i + 1, qPrintable(error));
            return 2;
        }
        if (!openController(simulator, *setup, options))
            return 1;
    }
    std::vector<UdpPlace*> udpPlaces;
    for (const std::unique_ptr<UdpPlace>& place : simulator.udpPlaces)
        udpPlaces.push_back(place.get());
    simulator.udpAnswerer =
        std::make_unique<UdpAnswerer>(std::move(udpPlaces), options.busy_us, &report);
    if (QString error; !simulator.udpAnswerer->start(&error)) {
        std::fprintf(stderr, "controller-sim: cannot answer on the network: %s\n",
                     qPrintable(error));
        return 1;
    }
    if (parser.isSet(commConfigOption)) {
        const QString path = parser.value(commConfigOption);
        QDir().mkpath(QFileInfo(path).path());
        const FileWriteResult written = saveCommConfig(path, simulator.commConfig);
        if (!written) {
            std::fprintf(stderr, "controller-sim: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(written.error));
            return 1;
        }
    }

    // Ctrl+C and a plain kill end the simulator cleanly (serial links are removed).
    if (::pipe(g_quitPipe) == 0) {
        auto* quit = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, &application);
        QObject::connect(quit, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
        std::signal(SIGINT, requestQuit);
        std::signal(SIGTERM, requestQuit);
    }
    QByteArray pendingCommands;
    if (parser.isSet(stdinOption)) {
        auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &application);
        QObject::connect(commands, &QSocketNotifier::activated, &application,
                         [&] { readCommands(simulator, pendingCommands); });
    }
    report(QStringLiteral("ready"));
    return application.exec();
}
