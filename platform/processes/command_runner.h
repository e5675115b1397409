#pragma once

// Starting other programs (ping, nmcli, a text editor) with an argument list, never through a
// shell. The runner in use can be replaced, so tests see what would be started.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CommandResult
{
    bool started = false;
    bool finished = false; // false when it was stopped at the time-out
    int exitCode = -1;
    QByteArray output; // standard output and standard error, interleaved
};

class CommandRunner
{
public:
    virtual ~CommandRunner() = default;
    // Runs the program to its end or for at most `timeout_ms`.
    virtual CommandResult run(const QString& program, const QStringList& arguments,
                              int timeout_ms) = 0;
    // Starts the program and returns at once.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

class ProcessCommandRunner : public CommandRunner
{
public:
    CommandResult run(const QString& program, const QStringList& arguments,
                      int timeout_ms) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

// The runner the program uses; a ProcessCommandRunner unless a test installed another.
CommandRunner& commandRunner();
// Installs `runner` (not owned; nullptr restores the process runner).
void setCommandRunner(CommandRunner* runner);
