#include "comm/serial/serial_link.h"

#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "comm/link_timing.h"
#include "comm/requests/transfer_chain.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"

#include <QSerialPortInfo>

#include <algorithm>

#include <unistd.h>

SerialLink::SerialLink(const CommConfig& config, const std::atomic<WindowHandle>& mainWindow)
    : m_config(config)
    , m_mainWindow(mainWindow)
{
    m_resendTimer.setInterval(resendTick_ms(m_config));
    connect(&m_resendTimer, &QTimer::timeout, this, &SerialLink::resendDue);
    m_checkTimer.setInterval(m_config.pollInterval_ms);
    connect(&m_checkTimer, &QTimer::timeout, this, &SerialLink::checkControllers);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(m_config.serialAnswerWait_ms);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        ++m_searchRate;
        searchNextRate();
    });
}

SerialLink::~SerialLink() = default; // the ports are the link's children

std::vector<SerialLink::PortName> SerialLink::portNames() const
{
    std::vector<PortName> names;
    if (!m_config.serialPorts.isEmpty()) {
        for (const QString& name : m_config.serialPorts)
            names.push_back(PortName{int(names.size()) + 1, name});
        return names;
    }
    if (m_config.loopbackOnly)
        return names; // never the system's ports
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system.append(info.systemLocation());
    system.sort();
    for (const QString& name : system)
        names.push_back(PortName{int(names.size()) + 1, name});
    return names;
}

SerialLink::Connection* SerialLink::connection(int number)
{
    auto found = m_connections.find(number);
    return found == m_connections.end() ? nullptr : found->second.get();
}

SerialLink::Connection* SerialLink::openPort(const PortName& name,
                                             QSerialPort::SerialPortError* error)
{
    if (Connection* open = connection(name.number))
        return open;
    auto* port = new QSerialPort(name.name, this);
    port->setBaudRate(m_config.baudRates.first());
    if (!port->open(QIODevice::ReadWrite)) {
        *error = port->error();
        delete port;
        return nullptr;
    }
    auto added = std::make_unique<Connection>();
    added->number = name.number;
    added->name = name.name;
    added->port = port;
    const int number = name.number;
    connect(port, &QSerialPort::readyRead, this, [this, number] { readPort(number); });
    connect(port, &QSerialPort::errorOccurred, this,
            [this, number](QSerialPort::SerialPortError e) {
                // The port went away: an adapter unplugged or a controller's line closed (a
                // terminal line that hangs up fails its reads).
                if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                    lose(number);
            });
    Connection* result = added.get();
    m_connections[number] = std::move(added);
    return result;
}

void SerialLink::closePort(int number)
{
    auto found = m_connections.find(number);
    if (found == m_connections.end())
        return;
    QSerialPort* port = found->second->port;
    port->disconnect(this);
    port->close();
    port->deleteLater();
    m_connections.erase(found);
    m_pending.removeIf([number](int target) { return target == number; });
}

void SerialLink::lose(int number)
{
    Connection* lost = connection(number);
    if (!lost)
        return;
    const bool hadController = lost->found;
    const QString name = lost->name;
    const bool searchingIt = m_searching && m_searchPort < m_searchPorts.size() &&
                             m_searchPorts[m_searchPort].number == number;
    closePort(number);
    if (hadController)
        postMessage(m_mainWindow.load(), WM_PORT_DEVICE_LOST, WPARAM(number), 0, name);
    if (searchingIt) {
        m_answerTimer.stop();
        ++m_searchPort;
        QMetaObject::invokeMethod(this, &SerialLink::searchNextPort, Qt::QueuedConnection);
    }
}

void SerialLink::setPaused(bool paused)
{
    m_paused = paused;
}

void SerialLink::writeFrame(Connection& connection, const QByteArray& wire)
{
    // Straight onto the line while nothing waits in the port's buffer: QSerialPort would first
    // wake this thread again to learn that the line takes bytes, several system calls a frame.
    // What the line cannot take at once queues in the port's buffer, behind anything before it.
    QSerialPort& port = *connection.port;
    qsizetype written = 0;
    if (port.bytesToWrite() == 0)
        written = std::max<qsizetype>(
            0, ::write(int(port.handle()), wire.constData(), std::size_t(wire.size())));
    if (written < wire.size())
        port.write(wire.sliced(written));
}

void SerialLink::sendSearch(Connection& connection)
{
    const std::uint32_t sequence = unusedSequence();
    connection.searchSequence = sequence;
    writeFrame(connection, encodeLinkFrame(LinkFrame{
                               LinkType::Search, sequence, std::uint8_t(DialectSerial), {}}));
}

std::uint32_t SerialLink::unusedSequence() const
{
    std::uint32_t sequence = unpredictableLinkSequence();
    while (m_pending.contains(sequence))
        sequence = unpredictableLinkSequence();
    return sequence;
}

void SerialLink::send(OutgoingRequest request)
{
    Connection* target = connection(request.device);
    if (!target) {
        for (const PortName& name : portNames()) {
            QSerialPort::SerialPortError error = QSerialPort::NoError;
            if (name.number == request.device)
                target = openPort(name, &error);
        }
    }
    if (!target)
        return; // no such port: the program's time-out decides
    request.sequence = unusedSequence();
    PendingRequest<int> pending;
    pending.target = request.device;
    pending.wire = encodeLinkFrame(
        LinkFrame{LinkType::Request, request.sequence, std::uint8_t(DialectSerial), request.frame});
    if (pending.wire.isEmpty())
        return;
    pending.resendsLeft = m_config.resends;
    pending.interval_ms = resendInterval_ms(m_config, request.firmware);
    pending.request = std::move(request);
    writeFrame(*target, pending.wire);
    m_pending.add(std::move(pending));
    if (!m_resendTimer.isActive())
        m_resendTimer.start();
}

void SerialLink::readPort(int number)
{
    Connection* source = connection(number);
    if (!source)
        return;
    source->reader.append(source->port->readAll());
    while (std::optional<LinkFrame> frame = source->reader.next()) {
        handleFrame(*source, *frame);
        source = connection(number); // handling may have closed the port
        if (!source)
            return;
    }
}

void SerialLink::handleFrame(Connection& connection, const LinkFrame& frame)
{
    if (frame.dialect == DialectSerial && frame.type == LinkType::Reply)
        handleReply(connection, frame);
    else if (frame.dialect == DialectSerial && frame.type == LinkType::SearchAnswer)
        handleSearchAnswer(connection, frame);
    else
        ++m_dropped.frames;
}

void SerialLink::handleReply(Connection& connection, const LinkFrame& frame)
{
    const auto* pending = m_pending.find(frame.sequence);
    if (!pending || pending->target != connection.number) {
        ++m_dropped.replies; // answered already, given up, or asked on another line
        return;
    }
    const FrameReading reply = readFrame(DialectSerial, frame.content);
    if (reply.fault != FrameFault::None || !echoes(pending->request.echo, reply.fields)) {
        ++m_dropped.replies; // damaged on the way, or the answer to another frame: resent
        return;
    }
    connection.checkPending = false;
    connection.missedChecks = 0;
    const ReplyRoute route = pending->request.route;
    const ReplyEcho echo = pending->request.echo;
    std::optional<OutgoingRequest> next = nextInChain(pending->request, reply.fields);
    m_pending.remove(frame.sequence);
    // The next frame goes out before the program hears of this one: nothing waits for it.
    if (next)
        send(std::move(*next));
    postReply(route, reply.fields, echo, {});
}

void SerialLink::handleSearchAnswer(Connection& connection, const LinkFrame& frame)
{
    const std::optional<ControllerDescription> description =
        frame.sequence == connection.searchSequence ? decodeDescription(frame.content)
                                                    : std::nullopt;
    if (!description) {
        ++m_dropped.searchAnswers;
        return;
    }
    connection.checkPending = false;
    connection.missedChecks = 0;
    connection.found = true;
    if (m_searching && m_searchPort < m_searchPorts.size() &&
        m_searchPorts[m_searchPort].number == connection.number)
        searchFoundController(connection, *description);
}

void SerialLink::startSearch(WindowHandle window)
{
    m_searchWindow = window;
    m_searching = true;
    m_answerTimer.stop();
    m_searchPorts = portNames();
    m_searchPort = 0;
    searchNextPort();
}

void SerialLink::searchNextPort()
{
    if (!m_searching)
        return;
    if (m_searchPort >= m_searchPorts.size()) {
        m_searching = false;
        postMessage(m_searchWindow, WM_DEVICE_EVENT, DeviceEventPortSearchEnded, 0);
        return;
    }
    const PortName& name = m_searchPorts[m_searchPort];
    postMessage(m_searchWindow, WM_DEVICE_EVENT, DeviceEventPortSearchStarted, name.number,
                name.name);
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    if (!openPort(name, &error)) {
        const int event =
            error == QSerialPort::PermissionError ? DeviceEventPortOccupied : DeviceEventPortError;
        postMessage(m_searchWindow, WM_DEVICE_EVENT, WPARAM(event), name.number, name.name);
        ++m_searchPort;
        QMetaObject::invokeMethod(this, &SerialLink::searchNextPort, Qt::QueuedConnection);
        return;
    }
    m_searchRate = 0;
    searchNextRate();
}

void SerialLink::searchNextRate()
{
    Connection* searched = connection(m_searchPorts[m_searchPort].number);
    if (!searched)
        return;
    if (m_searchRate >= m_config.baudRates.size()) {
        endPortSearch(searched->found);
        return;
    }
    searched->port->setBaudRate(m_config.baudRates[m_searchRate]);
    sendSearch(*searched);
    m_answerTimer.start();
}

void SerialLink::searchFoundController(Connection& connection,
                                       const ControllerDescription& description)
{
    m_answerTimer.stop();
    const int event = description.state == ControllerState::Boot ? DeviceEventPortCardInBoot
                                                                 : DeviceEventPortCardFound;
    CSerialDevice device =
        portDeviceFrom(description, connection.number, connection.port->baudRate(), false);
    device.portName = connection.name;
    postMessage(m_searchWindow, WM_DEVICE_EVENT, WPARAM(event), connection.number,
                std::move(device));
    endPortSearch(true);
}

void SerialLink::endPortSearch(bool keepOpen)
{
    if (!keepOpen)
        closePort(m_searchPorts[m_searchPort].number);
    if (std::any_of(m_connections.begin(), m_connections.end(),
                    [](const auto& entry) { return entry.second->found; }) &&
        !m_checkTimer.isActive())
        m_checkTimer.start();
    ++m_searchPort;
    searchNextPort();
}

void SerialLink::checkControllers()
{
    if (m_paused)
        return;
    std::vector<int> vanished;
    for (auto& [number, connection] : m_connections) {
        const bool searchingIt = m_searching && m_searchPort < m_searchPorts.size() &&
                                 m_searchPorts[m_searchPort].number == number;
        if (!connection->found || searchingIt)
            continue;
        if (connection->checkPending && ++connection->missedChecks >= m_config.pollMisses) {
            vanished.push_back(number);
            continue;
        }
        connection->checkPending = true;
        sendSearch(*connection);
    }
    for (int number : vanished)
        lose(number);
}

void SerialLink::resendDue()
{
    m_pending.service([&](const PendingRequest<int>& request) {
        if (Connection* target = connection(request.target))
            writeFrame(*target, request.wire);
    });
    if (m_pending.empty())
        m_resendTimer.stop();
}
