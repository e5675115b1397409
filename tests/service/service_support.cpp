#include "tests/service/service_support.h"

#include "comm/comm_config.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"

#include <QFile>

namespace testsupport {

ScriptedRunner::ScriptedRunner(Answer answer)
    : m_answer(std::move(answer))
{
    setCommandRunner(this);
}

ScriptedRunner::~ScriptedRunner()
{
    setCommandRunner(nullptr);
}

CommandResult ScriptedRunner::run(const QString&, const QStringList& arguments, int)
{
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(arguments);
    }
    return m_answer(arguments);
}

std::vector<QStringList> ScriptedRunner::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

CommandResult ran(int exitCode, const QByteArray& output)
{
    CommandResult result;
    result.started = true;
    result.finished = true;
    result.exitCode = exitCode;
    result.output = output;
    return result;
}

ServiceTimings shortTimings()
{
    ServiceTimings timings;
    timings.searchEnd_ms = 3000;
    timings.searchDots_ms = 50;
    timings.wifiDetection_ms = 300;
    timings.multiSendRow_ms = 3000;
    return timings;
}

ServiceFrame::ServiceFrame(const QStringList& controllers, const QStringList& simulatorOptions)
{
    CommConfig config;
    config.loopbackOnly = true;
    config.searchTargets.clear();
    config.wifiTargets.clear();
    if (!controllers.isEmpty()) {
        m_simulator = std::make_unique<SimulatorProcess>(controllers, simulatorOptions);
        config = m_simulator->commConfig();
    }
    saveCommConfig(commConfigPath(), config);
    m_fixture = std::make_unique<AppWithFrame>();
    // The network side only: a serial search at start would end while a page waits for its own.
    app().comm().SetMainWnd(&frame());
    app().comm().startNetworkSide(frame().logPane());
    frame().commands().service().SetHost(
        std::make_unique<FrameServiceHost>(frame(), prompts, shortTimings()));
}

ServiceFrame::~ServiceFrame()
{
    m_fixture.reset();
    QFile::remove(commConfigPath());
}

FrameServiceHost& ServiceFrame::host()
{
    return frame().commands().service().host();
}

CScreen* ServiceFrame::addScreen(int medium, int cardType, const QByteArray& relayAddress)
{
    CScreen* screen = addSelectedScreen(app(), medium, cardType);
    if (!relayAddress.isEmpty())
        screen->controllerAddress = relayAddress;
    return screen;
}

NetworkScreenProject::NetworkScreenProject(const QString& controller)
    : simulator({controller})
{
    loadEnglishTexts();
    config = folder.filePath(QStringLiteral("Comm.ini"));
    project = folder.filePath(QStringLiteral("screen.lx3"));
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->communicationType = kMediumEthernet;
    screen->SaveParameters();
    saved = saveCommConfig(config, simulator.commConfig()) && doc.SaveScreen(0, project);
}

ToolRun NetworkScreenProject::run(const QString& command, const QStringList& fields) const
{
    return runLxtool(QStringList{command, project, QStringLiteral("--comm-config"), config} +
                     fields);
}

std::string toolReport(const ToolRun& run)
{
    return QByteArray(run.out + run.err).toStdString();
}

} // namespace testsupport
