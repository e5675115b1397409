#include "platform/app_folders.h"
#include "platform/worker_thread.h"
#include "shell/app/korbit_app.h"

#include <QApplication>

namespace {
// How long the exit waits for background threads that did not stop when their owners went (an
// advert download, a player): they may still post to the application object.
constexpr int kKeptThreadsJoin_ms = 5000;
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    int exitCode = 0;
    {
        CKorbitApp app;
        exitCode = RunLumexa(app, [] { return QApplication::exec(); });
    }
    // The windows and their threads' owners are gone; the threads they kept must end before
    // the application object does.
    WorkerThread::joinKeptThreads(kKeptThreadsJoin_ms);
    return exitCode;
}
