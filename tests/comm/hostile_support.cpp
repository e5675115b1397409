#include "tests/comm/hostile_support.h"

#include "protocol/command_frame.h"

#include <QNetworkDatagram>

#include <unistd.h>

namespace testsupport {

LoopbackHost::LoopbackHost(const QString& address)
{
    m_socket.bind(QHostAddress(address), 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &LoopbackHost::read);
}

Endpoint LoopbackHost::endpoint() const
{
    return Endpoint{m_socket.localAddress(), m_socket.localPort()};
}

QString LoopbackHost::place() const
{
    return endpoint().toString();
}

int LoopbackHost::receivedOfType(LinkType type) const
{
    return int(std::count_if(received.begin(), received.end(),
                             [type](const LinkFrame& frame) { return frame.type == type; }));
}

void LoopbackHost::send(const LinkFrame& frame, const Endpoint& to)
{
    m_socket.writeDatagram(encodeLinkFrame(frame), to.address, to.port);
}

void LoopbackHost::read()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const std::optional<LinkFrame> frame = decodeLinkFrame(datagram.data());
        if (!frame)
            continue;
        received.push_back(*frame);
        m_lastSender = Endpoint{datagram.senderAddress(), std::uint16_t(datagram.senderPort())};
        if (onFrame)
            onFrame(*frame, m_lastSender);
    }
}

Relay::Relay(const Endpoint& controller)
    : m_controller(controller)
{
    m_host.onFrame = [this](const LinkFrame& frame, const Endpoint& from) {
        if (from == m_controller) {
            m_host.send(frame, m_library);
            return;
        }
        m_library = from;
        if (frame.type == LinkType::Request)
            m_requestNumbers.push_back(frame.sequence);
        else if (frame.type == LinkType::Search)
            m_searchNumbers.push_back(frame.sequence);
        if (beforeForward)
            beforeForward(frame);
        m_host.send(frame, m_controller);
    };
}

LinkFrame replyTo(const LinkFrame& request, int result, std::uint32_t sequence,
                  const std::function<void(FrameFields&)>& change)
{
    const FrameReading asked = readFrame(request.dialect, request.content);
    const FrameReading honest = readFrame(
        request.dialect, makeReplyFrame(request.dialect, asked.fields, std::uint16_t(result)));
    FrameFields fields = honest.fields;
    if (change)
        change(fields);
    return LinkFrame{LinkType::Reply, sequence, request.dialect,
                     makeFrame(request.dialect, fields)};
}

LinkFrame searchAnswerTo(const LinkFrame& search, const ControllerDescription& description)
{
    return LinkFrame{LinkType::SearchAnswer, search.sequence, search.dialect,
                     encodeDescription(description)};
}

ControllerDescription plausibleDescription(const std::array<std::uint8_t, 4>& ip)
{
    ControllerDescription description;
    description.cardType = 24;
    description.width = 256;
    description.height = 64;
    description.colorType = 2;
    description.mac = {0x02, 0xBA, 0xD0, ip[1], ip[2], ip[3]};
    description.ip = ip;
    description.mask = {255, 0, 0, 0};
    description.cardId = "FORGED";
    description.cardName = QStringLiteral("Forged");
    description.status = "V9.9";
    return description;
}

std::vector<LinkFrame> PtyDevice::frames()
{
    char buffer[4096];
    ssize_t count = 0;
    while (m_line.isOpen() && (count = ::read(m_line.deviceFd(), buffer, sizeof buffer)) > 0) {
        m_reader.append(QByteArray(buffer, count));
        while (std::optional<LinkFrame> frame = m_reader.next())
            m_frames.push_back(*frame);
    }
    return m_frames;
}

void PtyDevice::write(const LinkFrame& frame)
{
    const QByteArray bytes = encodeLinkFrame(frame);
    [[maybe_unused]] const ssize_t written =
        ::write(m_line.deviceFd(), bytes.constData(), std::size_t(bytes.size()));
}

LogCatcher* LogCatcher::s_current = nullptr;

LogCatcher::LogCatcher()
{
    s_current = this;
    m_previous = qInstallMessageHandler(&LogCatcher::handle);
}

LogCatcher::~LogCatcher()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

void LogCatcher::handle(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (LogCatcher* catcher = s_current) {
        std::lock_guard lock(catcher->m_mutex);
        catcher->m_lines.append(text);
    }
}

QStringList LogCatcher::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int LogCatcher::countContaining(const QString& text) const
{
    return int(lines().filter(text).size());
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace testsupport
