#include "platform/processes/process_output_runner.h"

namespace {

// A program that does not exist is known at once; one that exists starts well within this.
constexpr int kStart_ms = 10000;
// A killed child ends at once; the wait only guards against a hung kernel call.
constexpr int kReap_ms = 5000;

} // namespace

ProcessOutputRunner::ProcessOutputRunner()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process.setProcessEnvironment(environment);
    QObject::connect(&m_process, &QProcess::readyRead, [this] { readOutput(); });
    QObject::connect(&m_process, &QProcess::finished, [this] { onFinished(); });
}

ProcessOutputRunner::~ProcessOutputRunner()
{
    kill();
    // A child that outlived the kill's wait is ended by the process object's own destructor,
    // which reports it: nobody listens any more.
    m_process.disconnect();
}

bool ProcessOutputRunner::start(const QString& program, const QStringList& arguments,
                                Listener listener)
{
    if (running())
        return false;
    m_listener = std::move(listener);
    m_process.start(program, arguments);
    if (m_process.waitForStarted(kStart_ms))
        return true;
    m_listener = {};
    return false;
}

bool ProcessOutputRunner::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

void ProcessOutputRunner::kill()
{
    m_listener = {};
    if (!running())
        return;
    m_process.kill();
    m_process.waitForFinished(kReap_ms);
}

void ProcessOutputRunner::readOutput()
{
    const QByteArray piece = m_process.readAll();
    if (!piece.isEmpty() && m_listener.output)
        m_listener.output(piece);
}

void ProcessOutputRunner::onFinished()
{
    readOutput();
    // The listener may start the next program from its handler.
    const std::function<void()> finished = std::exchange(m_listener.finished, {});
    m_listener = {};
    if (finished)
        finished();
}
