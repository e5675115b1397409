#include "comm/network_link.h"

#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "comm/link_timing.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int SearchCode = 0x11;

std::optional<std::array<std::uint8_t, 4>> addressBytes(const QByteArray& text)
{
    QHostAddress address;
    if (text.count('.') != 3 || !address.setAddress(QString::fromLatin1(text)) ||
        address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    const quint32 value = address.toIPv4Address();
    return std::array<std::uint8_t, 4>{std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                       std::uint8_t(value >> 8), std::uint8_t(value)};
}

std::optional<std::array<std::uint8_t, 6>> macBytes(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split('-');
    if (parts.size() != 6)
        return std::nullopt;
    std::array<std::uint8_t, 6> mac{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        if (!ok || parts[i].size() != 2)
            return std::nullopt;
        mac[i] = std::uint8_t(value);
    }
    return mac;
}

} // namespace

NetworkLink::NetworkLink(const CommConfig& config)
    : m_config(config)
{
    m_resendTimer.setInterval(resendTick_ms(m_config));
    connect(&m_resendTimer, &QTimer::timeout, this, &NetworkLink::resendDue);
    std::lock_guard lock(m_mutex);
    bindSocket();
}

NetworkLink::~NetworkLink() = default;

void NetworkLink::bindSocket()
{
    QString error;
    if (!m_socket.open(
            m_config.loopbackOnly, m_config.localPort, [this] { readDatagram(); }, &error))
        qWarning() << "Comm: cannot open the network port:" << error;
    // Broadcast addresses follow the adapters, which may have changed.
    m_searchTargets = resolveTargets(m_config.searchTargets, m_config);
    m_wifiTargets = resolveTargets(m_config.wifiTargets, m_config);
}

void NetworkLink::setEventWindow(WindowHandle window)
{
    std::lock_guard lock(m_mutex);
    m_eventWindow = window;
}

void NetworkLink::setPaused(bool paused)
{
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

void NetworkLink::restart()
{
    std::lock_guard lock(m_mutex);
    bindSocket();
    m_paused = false;
}

void NetworkLink::search(WindowHandle window)
{
    std::lock_guard lock(m_mutex);
    m_eventWindow = window;
    if (!m_paused)
        sendSearch(DialectEthernet, m_searchTargets);
}

void NetworkLink::checkWifi()
{
    std::lock_guard lock(m_mutex);
    m_wifiCard.reset();
    sendSearch(DialectWifi, m_wifiTargets);
}

void NetworkLink::clearCards()
{
    std::lock_guard lock(m_mutex);
    m_cards.clear();
}

void NetworkLink::changeAddress(const QByteArray& currentIp, const QByteArray& newIp,
                                const QByteArray& newMac, const QByteArray& mask,
                                const QByteArray& gateway)
{
    const std::optional<std::array<std::uint8_t, 4>> current = addressBytes(currentIp);
    const std::optional<std::array<std::uint8_t, 4>> ip = addressBytes(newIp);
    if (!current || !ip)
        return;
    QHostAddress newAddress;
    newAddress.setAddress(QString::fromLatin1(newIp));
    std::lock_guard lock(m_mutex);
    for (KnownCard& card : m_cards) {
        if (card.description.ip != *current)
            continue;
        card.description.ip = *ip;
        if (const auto value = addressBytes(mask))
            card.description.mask = *value;
        if (const auto value = addressBytes(gateway))
            card.description.gateway = *value;
        if (const auto value = macBytes(newMac))
            card.description.mac = *value;
        // A controller that answered from its own address is reached at the new one; one behind
        // another address (a relay, or a simulated card on loopback) stays where it answered.
        const std::optional<Endpoint> old = parseEndpoint(QString::fromLatin1(currentIp), 0);
        if (old && card.endpoint.address.isEqual(old->address) && mayReach(newAddress, m_config))
            card.endpoint.address = newAddress;
    }
}

void NetworkLink::send(OutgoingRequest request)
{
    const int dialect = request.route.dialect;
    std::lock_guard lock(m_mutex);
    if (dialect == DialectEthernet && peekFrameCode(dialect, request.frame) == SearchCode) {
        // The program's network search: every controller answers with its description.
        LinkFrame frame{LinkType::Request, request.sequence, std::uint8_t(dialect), request.frame};
        sendTo(encodeLinkFrame(frame), m_searchTargets);
        return;
    }
    PendingRequest<NetworkTarget> pending;
    pending.target.destinations = destinationsOf(request);
    if (pending.target.destinations.empty())
        return; // nowhere to send it: the program's time-out decides
    pending.wire = encodeLinkFrame(
        LinkFrame{LinkType::Request, request.sequence, std::uint8_t(dialect), request.frame});
    if (pending.wire.isEmpty() || pending.wire.size() > MaxDatagramBytes)
        return;
    pending.resendsLeft = m_config.resends;
    pending.interval_ms = resendInterval_ms(m_config, request.firmware);
    pending.answerEach = answeredByEach(request.route, peekFrameCode(dialect, request.frame));
    pending.request = std::move(request);
    sendTo(pending.wire, pending.target.destinations);
    m_pending.add(std::move(pending));
    startResends();
}

void NetworkLink::startResends()
{
    if (m_resendsRunning)
        return;
    m_resendsRunning = true;
    QMetaObject::invokeMethod(
        this, [this] { m_resendTimer.start(); }, Qt::QueuedConnection);
}

std::vector<Endpoint> NetworkLink::destinationsOf(const OutgoingRequest& request) const
{
    if (!request.address.isEmpty()) {
        const std::optional<Endpoint> endpoint = addressedEndpoint(request.address);
        return endpoint ? std::vector<Endpoint>{*endpoint} : std::vector<Endpoint>{};
    }
    switch (request.route.dialect) {
    case DialectWifi:
        return m_wifiCard ? std::vector<Endpoint>{*m_wifiCard} : m_wifiTargets;
    case DialectEthernet:
        return m_searchTargets;
    default:
        return {}; // a request to the screen's own address names that address
    }
}

std::optional<Endpoint> NetworkLink::addressedEndpoint(const QByteArray& address) const
{
    const QString text = QString::fromLatin1(address);
    const std::optional<Endpoint> endpoint = parseEndpoint(text, m_config.controllerPort);
    if (!endpoint)
        return std::nullopt;
    // A found controller is reached where it answered from, unless a port is named.
    if (!text.contains(u':')) {
        for (const KnownCard& card : m_cards) {
            if (QString::fromStdString(ipText(card.description.ip)) == text)
                return card.endpoint;
        }
    }
    if (!mayReach(endpoint->address, m_config))
        return std::nullopt;
    return endpoint;
}

void NetworkLink::sendTo(const QByteArray& wire, const std::vector<Endpoint>& destinations)
{
    for (const Endpoint& destination : destinations)
        m_socket.send(wire, destination.address.toIPv4Address(), destination.port);
}

void NetworkLink::sendSearch(int dialect, const std::vector<Endpoint>& destinations)
{
    sendTo(encodeLinkFrame(LinkFrame{LinkType::Search, 0, std::uint8_t(dialect), {}}),
           destinations);
}

void NetworkLink::readDatagram()
{
    // One datagram per wake-up: an answer mostly comes alone, and the socket reports again at once
    // while more wait, so looking for a second one would cost a call on nearly every answer.
    const std::optional<Datagram> datagram = m_socket.receive();
    if (!datagram)
        return;
    const std::optional<LinkFrame> frame = decodeLinkFrame(datagram->bytes);
    if (!frame)
        return; // damaged on the way: the request is resent
    const Endpoint from{QHostAddress(datagram->address), datagram->port};
    if (frame->type == LinkType::Reply)
        handleReply(*frame, from);
    else if (frame->type == LinkType::SearchAnswer)
        handleSearchAnswer(*frame, from);
}

void NetworkLink::handleReply(const LinkFrame& frame, const Endpoint& from)
{
    std::unique_lock lock(m_mutex);
    auto* pending = m_pending.find(frame.sequence);
    if (!pending || frame.dialect != pending->request.route.dialect)
        return; // answered already, given up, or not ours
    const FrameReading reply = readFrame(frame.dialect, frame.content);
    if (reply.fault != FrameFault::None)
        return;
    const ReplyRoute route = pending->request.route;
    // Only a search dialog's read-back tells who answered; other answers spare turning the
    // sender into text.
    const QByteArray address = route.searchReadBack ? addressTextOf(from) : QByteArray();
    if (!pending->answerEach) {
        m_pending.remove(frame.sequence);
    } else {
        // A read-back asked of every controller: one answer from each.
        std::vector<Endpoint>& answered = pending->target.answered;
        if (std::find(answered.begin(), answered.end(), from) != answered.end())
            return;
        answered.push_back(from);
    }
    lock.unlock();
    postReply(route, reply.fields, address);
}

QByteArray NetworkLink::addressTextOf(const Endpoint& from) const
{
    for (const KnownCard& card : m_cards) {
        if (card.endpoint == from)
            return QByteArray::fromStdString(ipText(card.description.ip));
    }
    return from.address.toString().toLatin1();
}

void NetworkLink::handleSearchAnswer(const LinkFrame& frame, const Endpoint& from)
{
    const std::optional<ControllerDescription> description = decodeDescription(frame.content);
    if (!description)
        return;
    std::unique_lock lock(m_mutex);
    const WindowHandle window = m_eventWindow;
    if (frame.dialect == DialectWifi) {
        m_wifiCard = from;
        lock.unlock();
        const int event = description->state == ControllerState::Boot ? DeviceEventWifiCardInBoot
                                                                      : DeviceEventPortCardFound;
        postMessage(window, WM_DEVICE_EVENT, WPARAM(event), 0,
                    portDeviceFrom(*description, -1, 0, true));
        return;
    }
    auto known = std::find_if(m_cards.begin(), m_cards.end(),
                              [&](const KnownCard& card) { return card.endpoint == from; });
    if (known != m_cards.end() && known->description == *description)
        return; // reported already, unchanged
    if (known == m_cards.end())
        m_cards.push_back(KnownCard{from, *description});
    else
        known->description = *description;
    lock.unlock();
    int event = DeviceEventNetworkCardFound;
    if (description->state == ControllerState::Boot)
        event = DeviceEventNetworkCardInBoot;
    else if (description->state == ControllerState::NetworkError)
        event = DeviceEventNetworkError;
    postMessage(window, WM_DEVICE_EVENT, WPARAM(event), 0,
                networkDeviceFrom(*description, from.port));
    const QByteArray address = cardAddressBytes(*description);
    postMessage(window, WM_CARD_ADDRESS_REPLY, WPARAM(address.size()), 0, address);
}

void NetworkLink::resendDue()
{
    std::lock_guard lock(m_mutex);
    m_pending.service([&](const PendingRequest<NetworkTarget>& request) {
        sendTo(request.wire, request.target.destinations);
    });
    if (m_pending.empty()) {
        m_resendTimer.stop();
        m_resendsRunning = false;
    }
}
