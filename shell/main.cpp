#include "platform/app_folders.h"
#include "platform/startup_heap.h"
#include "platform/threads/worker_thread.h"
#include "shell/app/application.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {
// How long the exit waits for background threads that did not stop when their owners went (an
// advert download, a player): they may still post to the application object.
constexpr int kKeptThreadsJoin_ms = 5000;

void printHelp()
{
    std::printf("Usage: lumexa [OPTIONS] [PROJECT.lx3]\n"
                "\n"
                "Prepares what LED display screens show and sends it to their controller cards.\n"
                "A project file named here opens beside the projects of the last session; when\n"
                "Lumexa already runs, its window comes forward instead.\n"
                "\n"
                "Options:\n"
                "  -h, --help     show this help and exit\n"
                "  -v, --version  show the version and exit\n"
                "  Qt's own options (such as -platform NAME) are accepted too.\n");
}

// --help and --version are answered before anything touches the window system, so that they
// work without a display. Returns the exit code when one of them was asked for.
std::optional<int> answerInformationOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("%s %s\n", qPrintable(GetProductName()), qPrintable(GetProductVersion()));
            return 0;
        }
    }
    return std::nullopt;
}

// The project file named on the command line (what is left after Qt took its own options), made
// absolute; empty when none. An unknown option or a second file is an error: false.
bool takeProjectArgument(const QStringList& arguments, QString& project)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument.startsWith(u'-') || !project.isEmpty()) {
            std::fprintf(stderr, "lumexa: unexpected argument '%s' (see lumexa --help)\n",
                         qPrintable(argument));
            return false;
        }
        project = QFileInfo(argument).absoluteFilePath();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = answerInformationOption(argc, argv))
        return *answered;

    PrepareStartupHeap();
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());
    QString project;
    if (!takeProjectArgument(QApplication::arguments(), project))
        return 2;

    int exitCode = 0;
    {
        CLumexaApp app;
        app.SetStartupProject(project);
        exitCode = RunLumexa(app, [] { return QApplication::exec(); });
    }
    // The windows and their threads' owners are gone; the threads they kept must end before
    // the application object does.
    WorkerThread::joinKeptThreads(kKeptThreadsJoin_ms);
    return exitCode;
}
