#pragma once

// What the service windows' tests share: a command runner that answers from a script, a main
// frame whose communication library reaches only the simulated controllers, with the service
// windows' host using recording prompts and short waits, and a project for the tool's commands
// against a simulated controller.

#include "platform/processes/command_runner.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "tests/comm/sim_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CScreen;

namespace testsupport {

// Answers nmcli as `answer` says and records every argument list, from any thread.
class ScriptedRunner : public CommandRunner
{
public:
    using Answer = std::function<CommandResult(const QStringList& arguments)>;
    explicit ScriptedRunner(Answer answer);
    ~ScriptedRunner() override;

    CommandResult run(const QString& program, const QStringList& arguments,
                      int timeout_ms) override;
    bool startDetached(const QString&, const QStringList&) override { return false; }
    std::vector<QStringList> calls() const;

private:
    Answer m_answer;
    mutable std::mutex m_mutex;
    std::vector<QStringList> m_calls;
};

// A finished command with that exit code and output.
CommandResult ran(int exitCode, const QByteArray& output = {});

// The waits of the windows, short enough for a test and long enough for the simulator's answers
// (which the library takes for about two seconds).
ServiceTimings shortTimings();

// A main frame whose library reaches the simulator's controllers (none without one), the
// simulator started with `simulatorOptions`.
class ServiceFrame
{
public:
    explicit ServiceFrame(const QStringList& controllers = {},
                          const QStringList& simulatorOptions = {});
    ~ServiceFrame();

    CMainFrame& frame() { return m_fixture->frame(); }
    CLumexaApp& app() { return m_fixture->app(); }
    FrameServiceHost& host();
    SimulatorProcess* simulator() { return m_simulator.get(); }
    RecordingPrompts prompts;

    // A screen of that medium and model with one ticked program, added to the document and the
    // program tree, and selected.
    CScreen* addScreen(int medium, int cardType = 24, const QByteArray& relayAddress = {});

private:
    std::unique_ptr<SimulatorProcess> m_simulator;
    std::unique_ptr<AppWithFrame> m_fixture;
};

// A simulated controller started with `controller`, and a project file whose one screen reaches
// it over the network, for the lxtool commands that talk to a controller.
struct NetworkScreenProject
{
    explicit NetworkScreenProject(const QString& controller);
    bool ready() const { return saved && simulator.ready(); }
    // Runs `lxtool COMMAND PROJECT --comm-config CONFIG FIELDS...`.
    ToolRun run(const QString& command, const QStringList& fields = {}) const;

    QTemporaryDir folder;
    SimulatorProcess simulator;
    QString config;
    QString project;
    bool saved = false;
};

// What a tool wrote, both streams, for a failure message.
std::string toolReport(const ToolRun& run);

} // namespace testsupport
