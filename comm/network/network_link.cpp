#include "comm/network/network_link.h"

#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "comm/link_timing.h"
#include "comm/requests/transfer_chain.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int SearchCode = 0x11;

} // namespace

NetworkLink::NetworkLink(const CommConfig& config, const std::atomic<WindowHandle>& mainWindow)
    : m_config(config)
    , m_mainWindow(mainWindow)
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
    m_broadcasts =
        m_config.loopbackOnly ? std::vector<QHostAddress>() : adapterBroadcastAddresses();
    m_searchTargets = toDestinations(resolveTargets(m_config.searchTargets, m_config));
    m_wifiTargets = toDestinations(resolveTargets(m_config.wifiTargets, m_config));
}

std::vector<Destination> NetworkLink::toDestinations(const std::vector<Endpoint>& endpoints) const
{
    std::vector<Destination> destinations;
    for (const Endpoint& endpoint : endpoints)
        destinations.push_back(destinationOf(endpoint, m_broadcasts));
    return destinations;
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
    m_wifiCards.clear();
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
    const std::optional<std::array<std::uint8_t, 4>> current = ipBytesOfText(currentIp);
    const std::optional<std::array<std::uint8_t, 4>> ip = ipBytesOfText(newIp);
    if (!current || !ip)
        return;
    QHostAddress newAddress;
    newAddress.setAddress(QString::fromLatin1(newIp));
    std::lock_guard lock(m_mutex);
    const std::optional<Endpoint> known = m_cards.endpointOf(*current);
    if (!known)
        return;
    ControllerDescription description = *m_cards.find(*known);
    description.ip = *ip;
    if (const auto value = ipBytesOfText(mask))
        description.mask = *value;
    if (const auto value = ipBytesOfText(gateway))
        description.gateway = *value;
    if (const auto value = macBytesOfText(newMac))
        description.mac = *value;
    // A controller that answered from its own address is reached at the new one; one behind
    // another address (a simulated card on loopback) stays where it answered.
    Endpoint reachedAt = *known;
    if (ipBytesOf(known->address) == *current && mayReach(newAddress, m_config))
        reachedAt.address = newAddress;
    m_cards.move(*known, reachedAt, description);
}

void NetworkLink::send(OutgoingRequest request)
{
    const int dialect = request.route.dialect;
    std::unique_lock lock(m_mutex);
    request.sequence = unusedSequence();
    if (dialect == DialectEthernet && peekFrameCode(dialect, request.frame) == SearchCode) {
        // The program's network search: every controller answers with its description.
        openSearch(request.sequence, dialect, m_searchTargets);
        sendTo(encodeLinkFrame(LinkFrame{LinkType::Request, request.sequence, std::uint8_t(dialect),
                                         request.frame}),
               m_searchTargets);
        return;
    }
    std::vector<Destination> destinations = destinationsOf(request);
    sendRequest(std::move(request), std::move(destinations), lock);
}

void NetworkLink::sendNextInChain(OutgoingRequest request, std::vector<Destination> destinations)
{
    std::unique_lock lock(m_mutex);
    request.sequence = unusedSequence();
    sendRequest(std::move(request), std::move(destinations), lock);
}

void NetworkLink::sendRequest(OutgoingRequest request, std::vector<Destination> destinations,
                              std::unique_lock<std::mutex>& lock)
{
    const int dialect = request.route.dialect;
    Pending pending;
    pending.target.destinations = std::move(destinations);
    if (pending.target.destinations.empty())
        return; // nowhere to send it: the program's time-out decides
    std::optional<LinkEnvelope> wire = envelopeLinkFrame(
        LinkFrame{LinkType::Request, request.sequence, std::uint8_t(dialect), request.frame});
    if (!wire || wire->size() > MaxDatagramBytes)
        return;
    pending.wire = std::move(*wire);
    pending.resendsLeft = m_config.resends;
    pending.interval_ms = resendInterval_ms(m_config, request.firmware);
    pending.answerEach = answeredByEach(request.route, request.echo.code);
    if (!pending.answerEach && mayBeAnsweredBySeveral(request, pending.target.destinations)) {
        // The program hears of the transfer's outcome with the last frame of a chain, or with
        // the answer to a frame it handed over on its own.
        const bool closing = !request.chain || !request.chain->hasNext();
        ArbitratedRequest arbitrated = ReplyArbiter::requestOf(
            m_arbiter.transferOf(request.route.window, dialect, request.frame), closing);
        if (const std::optional<std::uint16_t> failure = arbitrated.transfer->failure) {
            // Its transfer failed on an earlier frame: nothing more of it goes out.
            const ReplyMailbox::Reply post{request.route,
                                           ReplyArbiter::failureReply(request.echo, *failure),
                                           request.echo,
                                           {}};
            lock.unlock();
            m_mailbox.post(post);
            return;
        }
        pending.target.arbitrated = std::move(arbitrated);
    }
    pending.request = std::move(request);
    sendTo(pending.wire, pending.target.destinations);
    m_pending.add(std::move(pending));
    startResends();
}

std::uint32_t NetworkLink::unusedSequence() const
{
    std::uint32_t sequence = unpredictableLinkSequence();
    while (m_pending.contains(sequence) || m_searches.contains(sequence))
        sequence = unpredictableLinkSequence();
    return sequence;
}

void NetworkLink::startResends()
{
    if (m_resendsRunning)
        return;
    m_resendsRunning = true;
    // The timer starts on the network thread. Asked by name, nothing of this library's travels
    // through Qt's event queue, whose locks ThreadSanitizer cannot see.
    QMetaObject::invokeMethod(&m_resendTimer, "start", Qt::QueuedConnection);
}

std::vector<Destination> NetworkLink::destinationsOf(const OutgoingRequest& request) const
{
    if (!request.address.isEmpty()) {
        const std::optional<Destination> destination = addressedDestination(request.address);
        return destination ? std::vector<Destination>{*destination} : std::vector<Destination>{};
    }
    switch (request.route.dialect) {
    case DialectWifi:
        return m_wifiCard ? std::vector<Destination>{Destination{*m_wifiCard}} : m_wifiTargets;
    case DialectEthernet:
        return m_searchTargets;
    default:
        return {}; // a request to the screen's own address names that address
    }
}

std::optional<Destination> NetworkLink::addressedDestination(const QByteArray& address) const
{
    const QString text = QString::fromLatin1(address);
    const std::optional<Endpoint> endpoint = parseEndpoint(text, m_config.controllerPort);
    if (!endpoint)
        return std::nullopt;
    // A found controller is reached where it answered from (on a real network: its own address),
    // unless a port is named.
    if (!text.contains(u':')) {
        if (const std::optional<Endpoint> known = m_cards.endpointOf(ipBytesOf(endpoint->address)))
            return Destination{*known};
    }
    if (!mayReach(endpoint->address, m_config))
        return std::nullopt;
    return destinationOf(*endpoint, m_broadcasts);
}

bool NetworkLink::repliesFrom(const Pending& request, const Endpoint& from) const
{
    const bool wifi = request.request.route.dialect == DialectWifi;
    for (const Destination& destination : request.target.destinations) {
        if (!destination.reaches(from))
            continue;
        // After a broadcast, only a controller of the medium that answered a search.
        if (!destination.isBroadcast() || (wifi ? m_wifiCards : m_cards).contains(from))
            return true;
    }
    return false;
}

bool NetworkLink::mayBeAnsweredBySeveral(const OutgoingRequest& request,
                                         const std::vector<Destination>& destinations) const
{
    // A multi-screen send counts each controller's answer; a read-back moves no transfer on.
    if (request.route.tagged || isReadBackCode(request.route.dialect, request.echo.code))
        return false;
    return destinations.size() > 1 ||
           std::any_of(destinations.begin(), destinations.end(),
                       [](const Destination& destination) { return destination.isBroadcast(); });
}

bool NetworkLink::everyoneAnswered(const Pending& request) const
{
    const std::vector<std::pair<Endpoint, FrameFields>>& replies =
        request.target.arbitrated->replies;
    const auto answered = [&](const Endpoint& endpoint) {
        return std::any_of(replies.begin(), replies.end(),
                           [&](const auto& reply) { return reply.first == endpoint; });
    };
    const KnownControllers& cards =
        request.request.route.dialect == DialectWifi ? m_wifiCards : m_cards;
    return std::all_of(request.target.destinations.begin(), request.target.destinations.end(),
                       [&](const Destination& destination) {
                           if (!destination.isBroadcast())
                               return answered(destination.endpoint);
                           return cards.allOf([&](const Endpoint& card) {
                               return !destination.reaches(card) || answered(card);
                           });
                       });
}

std::vector<NetworkLink::ReplyPost>
NetworkLink::arbitrate(Pending& request, const FrameFields& reply, const Endpoint& from)
{
    ArbitratedRequest& arbitrated = *request.target.arbitrated;
    const Arbitration arbitration =
        m_arbiter.take(arbitrated, request.request.route.dialect, from, reply,
                       [&] { return everyoneAnswered(request); });
    std::vector<ReplyPost> posts;
    if (arbitration.verdict != Arbitration::Verdict::Wait) {
        // Answered: no more resends, but the other controllers' replies are still compared
        // until its wait ends.
        request.resendsLeft = 0;
        posts.push_back({request.request.route, arbitration.reply, request.request.echo,
                         nextInChain(request.request, arbitration.reply),
                         takersNotice(request, arbitration)});
    }
    if (arbitration.conflict) {
        logConflict(request, *arbitration.conflict);
        for (ReplyPost& post : failWaitingRequests(*arbitrated.transfer))
            posts.push_back(std::move(post));
    }
    return posts;
}

std::vector<NetworkLink::ReplyPost>
NetworkLink::failWaitingRequests(const ArbitratedTransfer& transfer)
{
    std::vector<ReplyPost> posts;
    m_pending.forEach([&](Pending& request) {
        std::optional<ArbitratedRequest>& arbitrated = request.target.arbitrated;
        if (!arbitrated || arbitrated->transfer.get() != &transfer)
            return;
        const Arbitration failed = ReplyArbiter::failWaiting(*arbitrated, request.request.echo);
        if (failed.verdict == Arbitration::Verdict::Wait)
            return;
        request.resendsLeft = 0;
        posts.push_back({request.request.route, failed.reply, request.request.echo, {}, {}});
    });
    return posts;
}

std::optional<TransferTakersNotice> NetworkLink::takersNotice(const Pending& request,
                                                              const Arbitration& arbitration) const
{
    const int dialect = request.request.route.dialect;
    const std::vector<Endpoint> takers =
        ReplyArbiter::takers(*request.target.arbitrated, dialect, arbitration);
    if (takers.empty())
        return std::nullopt;
    const KnownControllers& cards = dialect == DialectWifi ? m_wifiCards : m_cards;
    TransferTakersNotice notice{dialect, request.request.echo.code, arbitration.reply.w1, {}};
    for (const Endpoint& taker : takers) {
        const ControllerDescription* card = cards.find(taker);
        notice.controllers.push_back(
            card ? TransferTaker{QString::fromStdString(ipText(card->ip)), card->cardType}
                 : TransferTaker{taker.toString(), -1});
    }
    return notice;
}

void NetworkLink::logConflict(const Pending& request, const Arbitration::Conflict& conflict) const
{
    const QString medium = request.request.route.dialect == DialectWifi ? QStringLiteral("Wi-Fi")
                                                                        : QStringLiteral("network");
    const QString line = QStringLiteral("Comm: reply conflict: the %1 controller at %2 answered "
                                        "command 0x%3 with %4, the one at %5 with %6; the "
                                        "transfer failed")
                             .arg(medium, conflict.first.toString())
                             .arg(request.request.echo.code, 2, 16, QLatin1Char('0'))
                             .arg(conflict.firstResult)
                             .arg(conflict.second.toString())
                             .arg(conflict.secondResult);
    qWarning().noquote() << line;
    // The user sees it in the log pane beside the refusal it causes.
    postMessage(m_mainWindow.load(), WM_COMM_REPLY_CONFLICT, 0, 0,
                ReplyConflictNotice{request.request.echo.code, conflict.first.toString(),
                                    conflict.firstResult, conflict.second.toString(),
                                    conflict.secondResult});
}

void NetworkLink::sendTo(const QByteArray& wire, const std::vector<Destination>& destinations)
{
    for (const Destination& destination : destinations)
        m_socket.send(wire, destination.endpoint.address.toIPv4Address(),
                      destination.endpoint.port);
}

void NetworkLink::sendTo(const LinkEnvelope& wire, const std::vector<Destination>& destinations)
{
    m_batch.send(wire, destinations);
}

void NetworkLink::sendSearch(int dialect, const std::vector<Destination>& destinations)
{
    const std::uint32_t sequence = unusedSequence();
    openSearch(sequence, dialect, destinations);
    sendTo(encodeLinkFrame(LinkFrame{LinkType::Search, sequence, std::uint8_t(dialect), {}}),
           destinations);
}

void NetworkLink::openSearch(std::uint32_t sequence, int dialect,
                             const std::vector<Destination>& destinations)
{
    const qint64 now = m_pending.now_ms();
    m_searches.open(sequence, dialect, destinations, now, now + searchAnswerWait_ms(m_config));
}

void NetworkLink::readDatagram()
{
    m_batch.readBurst([this](const Datagram& datagram, const Endpoint& from) {
        return handleDatagram(datagram, from);
    });
    // The program hears of the burst's replies now, its thread woken once for all of them.
    m_mailbox.flush();
}

bool NetworkLink::handleDatagram(const Datagram& datagram, const Endpoint& from)
{
    const bool decoded = decodeLinkFrameInto(datagram.bytes, m_received);
    if (decoded && m_received.type == LinkType::Reply)
        return handleReply(m_received, from);
    if (decoded && m_received.type == LinkType::SearchAnswer)
        handleSearchAnswer(m_received, from);
    else
        ++m_dropped.frames; // damaged on the way (the request is resent), or no controller's
    return false;
}

bool NetworkLink::handleReply(const LinkFrame& frame, const Endpoint& from)
{
    std::unique_lock lock(m_mutex);
    auto* pending = m_pending.find(frame.sequence);
    if (!pending || frame.dialect != pending->request.route.dialect ||
        !repliesFrom(*pending, from)) {
        ++m_dropped.replies; // answered already, given up, or not ours
        return false;
    }
    const FrameReading reply = readFrame(frame.dialect, frame.content);
    if (reply.fault != FrameFault::None || !echoes(pending->request.echo, reply.fields)) {
        ++m_dropped.replies; // damaged, or the answer to another frame: the request waits on
        return false;
    }
    if (pending->target.arbitrated) {
        std::vector<ReplyPost> posts = arbitrate(*pending, reply.fields, from);
        const bool chained = pending->request.chain != nullptr;
        lock.unlock();
        // The other controllers' answers to a chained frame are still to be compared.
        return deliver(std::move(posts)) || chained;
    }
    const ReplyRoute route = pending->request.route;
    const ReplyEcho echo = pending->request.echo;
    // Only a search dialog's read-back tells who answered; other answers spare turning the
    // sender into text.
    const QByteArray address = route.searchReadBack ? addressTextOf(from) : QByteArray();
    std::optional<OutgoingRequest> next;
    std::vector<Destination> nextDestinations;
    if (!pending->answerEach) {
        next = nextInChain(pending->request, reply.fields);
        // The transfer's next frame goes where this one went, without reading its address again.
        if (next)
            nextDestinations = std::move(pending->target.destinations);
        m_pending.remove(frame.sequence);
    } else if (!pending->target.answered.insert(from).second) {
        // A read-back asked of every controller: one answer from each.
        ++m_dropped.replies;
        return false;
    }
    lock.unlock();
    ReplyMailbox::Reply message{route, reply.fields, echo, address};
    if (!next) {
        m_mailbox.post(message);
        return false;
    }
    // The next frame goes out before the program hears of this one: nothing waits for it.
    sendNextInChain(std::move(*next), std::move(nextDestinations));
    m_mailbox.keep(std::move(message));
    return true;
}

bool NetworkLink::deliver(std::vector<ReplyPost> posts)
{
    bool chainMoved = false;
    for (ReplyPost& post : posts) {
        ReplyMailbox::Reply message{post.route, post.reply, post.echo, {}};
        if (post.takers) {
            // The program hears who took the transfer just before the reply that ends it.
            m_mailbox.flush();
            postMessage(m_mainWindow.load(), WM_COMM_TRANSFER_TAKERS, 0, 0,
                        std::move(*post.takers));
        }
        if (!post.next) {
            m_mailbox.post(message);
            continue;
        }
        send(std::move(*post.next));
        m_mailbox.keep(std::move(message));
        chainMoved = true;
    }
    return chainMoved;
}

QByteArray NetworkLink::addressTextOf(const Endpoint& from) const
{
    if (const ControllerDescription* card = m_cards.find(from))
        return QByteArray::fromStdString(ipText(card->ip));
    return from.address.toString().toLatin1();
}

void NetworkLink::handleSearchAnswer(const LinkFrame& frame, const Endpoint& from)
{
    std::unique_lock lock(m_mutex);
    if (!m_searches.takeAnswer(frame.sequence, frame.dialect, from, m_pending.now_ms())) {
        ++m_dropped.searchAnswers;
        return;
    }
    const std::optional<ControllerDescription> description = decodeDescription(frame.content);
    // Only on loopback, where the simulated controllers share 127.0.0.1, may a controller claim
    // another address than the one it answers from.
    if (!description || (!m_config.loopbackOnly && ipBytesOf(from.address) != description->ip)) {
        ++m_dropped.searchAnswers;
        return;
    }
    const WindowHandle window = m_eventWindow;
    const bool wifi = frame.dialect == DialectWifi;
    const KnownControllers::Taken taken = (wifi ? m_wifiCards : m_cards).take(from, *description);
    if (taken == KnownControllers::Taken::Refused)
        ++m_dropped.searchAnswers;
    if (taken == KnownControllers::Taken::Refused || taken == KnownControllers::Taken::Unchanged)
        return; // reported already, unchanged
    if (!wifi) {
        lock.unlock();
        reportNetworkCard(window, *description, from);
        return;
    }
    // Wi-Fi requests go to the first controller that answers the check.
    if (!m_wifiCard)
        m_wifiCard = from;
    lock.unlock();
    const int event = description->state == ControllerState::Boot ? DeviceEventWifiCardInBoot
                                                                  : DeviceEventPortCardFound;
    postMessage(window, WM_DEVICE_EVENT, WPARAM(event), 0,
                portDeviceFrom(*description, -1, 0, true));
}

void NetworkLink::reportNetworkCard(WindowHandle window, const ControllerDescription& description,
                                    const Endpoint& from)
{
    int event = DeviceEventNetworkCardFound;
    if (description.state == ControllerState::Boot)
        event = DeviceEventNetworkCardInBoot;
    else if (description.state == ControllerState::NetworkError)
        event = DeviceEventNetworkError;
    postMessage(window, WM_DEVICE_EVENT, WPARAM(event), 0,
                networkDeviceFrom(description, from.port));
    const QByteArray address = cardAddressBytes(description);
    postMessage(window, WM_CARD_ADDRESS_REPLY, WPARAM(address.size()), 0, address);
}

void NetworkLink::resendDue()
{
    std::vector<ReplyPost> posts;
    {
        std::lock_guard lock(m_mutex);
        const auto resend = [&](const Pending& request) {
            sendTo(request.wire, request.target.destinations);
        };
        const auto expire = [&](Pending& request) {
            if (!request.target.arbitrated)
                return false;
            ArbitratedRequest& arbitrated = *request.target.arbitrated;
            const Arbitration arbitration = ReplyArbiter::expire(arbitrated);
            if (arbitration.verdict != Arbitration::Verdict::Wait)
                posts.push_back({request.request.route, arbitration.reply, request.request.echo,
                                 nextInChain(request.request, arbitration.reply),
                                 takersNotice(request, arbitration)});
            // Answered, it stays while its transfer waits for an answer for the program: the
            // controllers' later replies to it may still fail the transfer.
            return ReplyArbiter::keepsComparing(arbitrated);
        };
        m_pending.service(resend, expire);
        if (m_pending.empty()) {
            m_resendTimer.stop();
            m_resendsRunning = false;
        }
    }
    deliver(std::move(posts));
    m_mailbox.flush();
}

CommDiagnostics NetworkLink::diagnostics()
{
    CommDiagnostics diagnostics;
    m_dropped.addTo(diagnostics);
    std::lock_guard lock(m_mutex);
    diagnostics.networkControllers = m_cards.size();
    diagnostics.wifiControllers = m_wifiCards.size();
    return diagnostics;
}
