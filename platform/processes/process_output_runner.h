#pragma once

// The OutputRunner of the program: a child process that the runner owns. Its output is read in
// the C locale, so that the summary lines look the same whatever language the user runs. The
// child is killed and reaped when the runner is killed or destroyed, so none outlives its window.

#include "platform/processes/output_runner.h"

#include <QProcess>

class ProcessOutputRunner : public OutputRunner
{
public:
    ProcessOutputRunner();
    ~ProcessOutputRunner() override;

    bool start(const QString& program, const QStringList& arguments, Listener listener) override;
    bool running() const override;
    void kill() override;
    // The child's process id while it runs, else 0.
    qint64 processId() const { return m_process.processId(); }

private:
    void readOutput();
    void onFinished();

    QProcess m_process;
    Listener m_listener;
};
