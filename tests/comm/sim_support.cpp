#include "tests/comm/sim_support.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>
#include <limits>
#include <poll.h>

namespace testsupport {

namespace {

constexpr int ImageDoneResult = 171;
constexpr int FirmwareDoneResult = 170;

} // namespace

SimulatorProcess::SimulatorProcess(const QStringList& controllers, const QStringList& options)
{
    QStringList arguments{QStringLiteral("--stdin-commands"), QStringLiteral("--output"),
                          m_output.path()};
    for (const QString& controller : controllers)
        arguments << QStringLiteral("--controller") << controller;
    arguments << options;
    startTool(m_process, QStringLiteral(LUMEXA_BUILD_DIR "/bin/controller-sim"), arguments);
    // However long a loaded machine takes to start a process under the sanitizers: ctest's
    // timeout bounds the test.
    processEventsUntil(
        [&] {
            m_process.waitForReadyRead(1);
            return countLines(QStringLiteral("ready")) > 0 ||
                   m_process.state() == QProcess::NotRunning;
        },
        std::numeric_limits<int>::max());
    m_ready = countLines(QStringLiteral("ready")) > 0;
    m_config.loopbackOnly = true;
    m_config.searchTargets.clear();
    m_config.wifiTargets.clear();
    m_config.baudRates = {115200};
    // Resends come quickly, yet a request is given two seconds in all, and so is a serial
    // search answer: a busy machine's slow answer is not a lost one. Neither wait slows a
    // passing test.
    m_config.serialAnswerWait_ms = 2000;
    m_config.resends = 20;
    m_config.resendInterval_ms = 100;
    m_config.firmwareResendInterval_ms = 100;
    for (const QString& line : std::as_const(m_lines)) {
        const QStringList words = line.split(u' ');
        if (words.size() != 4 || words[0] != u"listening")
            continue;
        m_places[words[1].toInt()] = words[3];
        if (words[2] == u"serial")
            m_config.serialPorts.append(words[3]);
        else if (controllers.value(words[1].toInt() - 1).contains(u"medium=wifi"))
            m_config.wifiTargets.append(words[3]);
        else
            m_config.searchTargets.append(words[3]);
    }
}

SimulatorProcess::~SimulatorProcess()
{
    if (!finish(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

bool SimulatorProcess::finish(int timeout_ms)
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.closeWriteChannel(); // the simulator ends when its input closes
    return m_process.waitForFinished(timeout_ms);
}

std::uint16_t SimulatorProcess::port(int controller) const
{
    return std::uint16_t(place(controller).section(u':', 1).toUInt());
}

CommConfig SimulatorProcess::commConfig() const
{
    return m_config;
}

QStringList SimulatorProcess::lines()
{
    m_partial.append(m_process.readAllStandardOutput());
    qsizetype end = 0;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromLocal8Bit(m_partial.first(end)));
        m_partial.remove(0, end + 1);
    }
    return m_lines;
}

int SimulatorProcess::countLines(const QString& prefix)
{
    return int(
        lines().filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix))).size());
}

bool SimulatorProcess::waitForLine(const QString& prefix, int timeout_ms)
{
    return processEventsUntil(
        [&] {
            m_process.waitForReadyRead(1);
            return countLines(prefix) > 0;
        },
        timeout_ms);
}

bool SimulatorProcess::command(const QString& line, int timeout_ms)
{
    // The simulator reads its input on another thread than the one that answers requests.
    const QString applied = QStringLiteral("applied ") + line;
    const int before = countLines(applied);
    m_process.write(line.toLocal8Bit() + '\n');
    m_process.waitForBytesWritten(1000);
    return processEventsUntil(
        [&] {
            m_process.waitForReadyRead(1);
            return countLines(applied) > before;
        },
        timeout_ms);
}

void SimulatorProcess::freeze(bool frozen)
{
    ::kill(pid_t(m_process.processId()), frozen ? SIGSTOP : SIGCONT);
}

QByteArray SimulatorProcess::savedFile(int controller, const QString& kind, int number)
{
    const QString name = QStringLiteral("c%1-%2-%3.bin").arg(controller).arg(kind).arg(number);
    if (!waitForLine(QStringLiteral("saved %1 %2 ").arg(controller).arg(kind) +
                     QDir(outputFolder()).filePath(name)))
        return {};
    return readFile(QDir(outputFolder()).filePath(name));
}

MessageRecorder::MessageRecorder()
    : MessageWindow(this)
{}

LRESULT MessageRecorder::defaultMessage(const WindowMessage& message)
{
    messages.push_back(message);
    if (onMessage)
        onMessage(message);
    return 0;
}

std::vector<WindowMessage> MessageRecorder::withId(MessageId id) const
{
    std::vector<WindowMessage> found;
    for (const WindowMessage& message : messages) {
        if (message.id == id)
            found.push_back(message);
    }
    return found;
}

bool MessageRecorder::waitForCount(MessageId id, std::size_t count, int timeout_ms)
{
    return processEventsUntil([&] { return withId(id).size() >= count; }, timeout_ms);
}

std::string MessageRecorder::describe() const
{
    QStringList texts;
    for (const WindowMessage& message : messages) {
        texts.append(QStringLiteral("%1:%2:%3")
                         .arg(message.id, 0, 16)
                         .arg(message.wParam, 0, 16)
                         .arg(message.lParam, 0, 16));
    }
    return texts.join(u' ').toStdString();
}

PacketType packetFor(SimulatorProcess& simulator, int dialect, const QByteArray& frame,
                     WindowHandle window, int controller)
{
    PacketType packet;
    packet.kind = dialect;
    packet.data = frame;
    packet.replyWindow = window;
    if (dialect == DialectSerial)
        packet.device = 1;
    if (dialect == DialectScreenAddress)
        packet.address = simulator.place(controller).toLatin1();
    return packet;
}

SimulatedController::SimulatedController(int dialect, const QString& controller)
    : dialect(dialect)
    , simulator({controller})
    , comm(simulator.commConfig())
{}

int SimulatedController::send(const QByteArray& frame)
{
    const MessageId reply = replyMessageForDialect(dialect);
    const std::size_t before = window.withId(reply).size();
    comm.SendPacket(packetFor(simulator, dialect, frame, &window), false);
    if (!window.waitForCount(reply, before + 1))
        return -1;
    return int(window.withId(reply).back().lParam);
}

std::optional<WindowMessage> SimulatedController::readData(const QByteArray& frame)
{
    const std::size_t before = window.withId(WM_DEVICE_DATA).size();
    comm.SendPacket(packetFor(simulator, dialect, frame, &window), false);
    if (!window.waitForCount(WM_DEVICE_DATA, before + 1))
        return std::nullopt;
    return window.withId(WM_DEVICE_DATA).back();
}

bool serialLineFull(const QString& path)
{
    const QString terminal = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(entry)).symLinkTarget() != terminal)
            continue;
        // Looked at, never written: a terminal takes bytes while its peer's buffer has room.
        pollfd line{entry.toInt(), POLLOUT, 0};
        return ::poll(&line, 1, 0) == 0;
    }
    return false;
}

int acceptedResult(int dialect)
{
    return isSequencedDialect(dialect) ? 1 : 0;
}

TransferRun runTransfer(CCommLibrary& comm, PacketType packet, const QList<QByteArray>& frames,
                        bool firmware, int timeout_ms)
{
    TransferRun run;
    MessageRecorder window;
    QEventLoop loop;
    const MessageId replyId = replyMessageForDialect(packet.kind);
    if (frames.isEmpty())
        return run;
    const auto chain = std::make_shared<TransferChain>(frames.mid(1));
    window.onMessage = [&](const WindowMessage& message) {
        if (message.id != replyId)
            return;
        const int result = int(message.lParam);
        run.replies.emplace_back(int(message.wParam), result);
        // In dialects 0/2 the last frame of a series is answered with its own code.
        const bool accepted = result == acceptedResult(packet.kind) ||
                              (isSequencedDialect(packet.kind) &&
                               (result == ImageDoneResult || result == FirmwareDoneResult));
        if (!accepted || run.replies.size() == std::size_t(frames.size())) {
            run.finished = accepted;
            chain->cancel();
            loop.quit();
        }
    };
    packet.replyWindow = &window;
    packet.data = frames.first();
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    comm.SendTransfer(packet, chain, firmware);
    loop.exec();
    chain->cancel();
    return run;
}

QByteArray patternBytes(int size, std::uint32_t seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

LxtoolDelivery sendAndCompileWithLxtool(const QString& project, const QString& folder,
                                        quint16 imageId)
{
    LxtoolDelivery delivery;
    SimulatorProcess simulator({QStringLiteral("medium=net")});
    if (!simulator.ready())
        return {{}, {}, QStringLiteral("the simulator did not start")};
    const QString config = QDir(folder).filePath(QStringLiteral("Comm.ini"));
    if (!saveCommConfig(config, simulator.commConfig()))
        return {{}, {}, QStringLiteral("the library's settings could not be written")};
    const QString id = QString::number(imageId);
    const ToolRun send = runLxtool({QStringLiteral("send"), project, QStringLiteral("--image-id"),
                                    id, QStringLiteral("--comm-config"), config});
    if (send.exitCode != 0)
        return {{}, {}, QStringLiteral("lxtool send: ") + QString::fromUtf8(send.out + send.err)};
    delivery.received = simulator.savedFile(1, QStringLiteral("image"));
    const QString imageFile = QDir(folder).filePath(QStringLiteral("image.bin"));
    const ToolRun image = runLxtool({QStringLiteral("image"), project, QStringLiteral("--image-id"),
                                     id, QStringLiteral("-o"), imageFile});
    if (image.exitCode != 0)
        return {{}, {}, QStringLiteral("lxtool image: ") + QString::fromUtf8(image.err)};
    delivery.compiled = readFile(imageFile);
    return delivery;
}

} // namespace testsupport
