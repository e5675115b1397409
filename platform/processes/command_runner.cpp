#include "platform/processes/command_runner.h"

#include <QProcess>

#include <atomic>

namespace {

std::atomic<CommandRunner*> installedRunner{nullptr};

} // namespace

CommandResult ProcessCommandRunner::run(const QString& program, const QStringList& arguments,
                                        int timeout_ms)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    CommandResult result;
    if (!process.waitForStarted(timeout_ms))
        return result;
    result.started = true;
    result.finished = process.waitForFinished(timeout_ms);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    result.output = process.readAll();
    result.exitCode =
        result.finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool ProcessCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

CommandRunner& commandRunner()
{
    static ProcessCommandRunner processRunner;
    CommandRunner* runner = installedRunner.load();
    return runner ? *runner : processRunner;
}

void setCommandRunner(CommandRunner* runner)
{
    installedRunner.store(runner);
}
