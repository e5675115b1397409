#pragma once

// The network side of the library: one UDP socket for every network and Wi-Fi controller, the
// controllers found by searches, the searches still open, and the requests waiting for their
// answers. The socket lives on the library's network thread (link_thread.h), which receives the
// answers and resends what is due; requests are sent at once from the thread that hands them over,
// and the next frame of a chained transfer (comm/requests/transfer_chain.h) from the network thread
// as soon as the controller accepted the one before. While such a transfer runs, the network thread
// reads its answers in bursts of a few milliseconds without a round through its event loop, the
// answers that wait together read with one call and the next frames they let go sent with one
// (datagram_batch.h), and the program hears of the accepted frames once per burst
// (comm/requests/reply_mailbox.h).
// Every call is safe from any thread.
//
// Anyone on the network can send the socket a datagram, so nothing is taken on the sender's word:
// a reply counts only from an endpoint its request went to (after a broadcast: a controller of
// that medium that answered a search on the link it reached) and only when it repeats the
// request's code, block number and transfer identifier; a search answer counts only while a
// search of its medium is open, from an address that search reached, and with a description a
// controller could give. Everything else is dropped and counted (CommDiagnostics). Where a request
// reaches more than one controller, the arbiter (reply_arbiter.h) decides whose reply counts.

#include "comm/comm_config.h"
#include "comm/comm_diagnostics.h"
#include "comm/comm_messages.h"
#include "comm/frames/controller_description.h"
#include "comm/frames/link_frame.h"
#include "comm/network/datagram_batch.h"
#include "comm/network/datagram_socket.h"
#include "comm/network/endpoint.h"
#include "comm/network/known_controllers.h"
#include "comm/network/open_searches.h"
#include "comm/network/reply_arbiter.h"
#include "comm/requests/pending_requests.h"
#include "comm/requests/reply_mailbox.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

class NetworkLink : public QObject
{
public:
    // Made on the network thread. `mainWindow` hears of reply conflicts and of the controllers
    // that took a transfer sent to several, for the log pane (WM_COMM_REPLY_CONFLICT,
    // WM_COMM_TRANSFER_TAKERS).
    NetworkLink(const CommConfig& config, const std::atomic<WindowHandle>& mainWindow);
    ~NetworkLink() override;

    // Device events of network and Wi-Fi searches go to `window`.
    void setEventWindow(WindowHandle window);
    // While paused, the library asks the network nothing on its own (its searches stay quiet);
    // requests the program hands over are still sent.
    void setPaused(bool paused);
    // Closes and reopens the socket and looks at the adapters again, as after a change of the
    // computer's address. On the network thread only.
    void restart();
    // Asks every search target for its controllers; events go to `window`.
    void search(WindowHandle window);
    // Asks the Wi-Fi targets for a controller that talks over Wi-Fi.
    void checkWifi();
    // Forgets the controllers found so far; the next search reports them all again.
    void clearCards();
    // The controller at `currentIp` now has these addresses.
    void changeAddress(const QByteArray& currentIp, const QByteArray& newIp,
                       const QByteArray& newMac, const QByteArray& mask, const QByteArray& gateway);
    // Sends a request of dialect 1, 2 or 3 and waits for its answer.
    void send(OutgoingRequest request);
    // What the link dropped and the controllers it keeps.
    CommDiagnostics diagnostics();

private:
    struct NetworkTarget
    {
        std::vector<Destination> destinations;
        // Who answered already, for requests that every controller answers.
        std::unordered_set<Endpoint, EndpointHash> answered;
        // For a request that more than one controller may answer and only one decides.
        std::optional<ArbitratedRequest> arbitrated;
    };
    // A request waiting for its answer, its link frame kept in its envelope.
    using Pending = PendingRequest<NetworkTarget, LinkEnvelope>;

    // A message for the program, posted once the lock is released, and the next frame of the
    // answered request's transfer, sent before it.
    struct ReplyPost
    {
        ReplyRoute route;
        FrameFields reply;
        ReplyEcho echo;
        std::optional<OutgoingRequest> next;
        // Who took the transfer, when this reply tells the program it ended well.
        std::optional<TransferTakersNotice> takers;
    };

    // Called with m_mutex held.
    void bindSocket();
    std::vector<Destination> toDestinations(const std::vector<Endpoint>& endpoints) const;
    void sendTo(const QByteArray& wire, const std::vector<Destination>& destinations);
    void sendTo(const LinkEnvelope& wire, const std::vector<Destination>& destinations);
    void sendSearch(int dialect, const std::vector<Destination>& destinations);
    void openSearch(std::uint32_t sequence, int dialect,
                    const std::vector<Destination>& destinations);
    std::uint32_t unusedSequence() const;
    // Sends `request` (numbered) to `destinations` and keeps it until it is answered; `lock`
    // holds m_mutex and may be released.
    void sendRequest(OutgoingRequest request, std::vector<Destination> destinations,
                     std::unique_lock<std::mutex>& lock);
    std::vector<Destination> destinationsOf(const OutgoingRequest& request) const;
    std::optional<Destination> addressedDestination(const QByteArray& address) const;
    bool repliesFrom(const Pending& request, const Endpoint& from) const;
    bool mayBeAnsweredBySeveral(const OutgoingRequest& request,
                                const std::vector<Destination>& destinations) const;
    bool everyoneAnswered(const Pending& request) const;
    std::vector<ReplyPost> arbitrate(Pending& request, const FrameFields& reply,
                                     const Endpoint& from);
    std::vector<ReplyPost> failWaitingRequests(const ArbitratedTransfer& transfer);
    std::optional<TransferTakersNotice> takersNotice(const Pending& request,
                                                     const Arbitration& arbitration) const;
    void logConflict(const Pending& request, const Arbitration::Conflict& conflict) const;
    QByteArray addressTextOf(const Endpoint& from) const;
    void startResends();

    // On the network thread; they lock m_mutex themselves. Those that return bool say whether
    // the datagram moved a chained transfer on, so that its next answer is due soon.
    void readDatagram();
    bool handleDatagram(const Datagram& datagram, const Endpoint& from);
    bool handleReply(const LinkFrame& frame, const Endpoint& from);
    void handleSearchAnswer(const LinkFrame& frame, const Endpoint& from);
    void reportNetworkCard(WindowHandle window, const ControllerDescription& description,
                           const Endpoint& from);
    void resendDue();
    // Sends the next frame of a chained transfer where its frame before went; without m_mutex
    // held.
    void sendNextInChain(OutgoingRequest request, std::vector<Destination> destinations);
    // Sends each post's next frame, then posts its message, or keeps it in m_mailbox where the
    // next frame went out; without m_mutex held. Whether a chain moved on.
    bool deliver(std::vector<ReplyPost> posts);

    const CommConfig m_config;
    const std::atomic<WindowHandle>& m_mainWindow;
    std::mutex m_mutex;
    DatagramSocket m_socket;
    DatagramBatch m_batch{m_socket, m_mutex};
    LinkFrame m_received; // the datagram read last, its memory taken again by the next
    std::vector<QHostAddress> m_broadcasts;
    std::vector<Destination> m_searchTargets;
    std::vector<Destination> m_wifiTargets;
    PendingRequests<NetworkTarget, LinkEnvelope> m_pending;
    // The replies posted to the program, some of them after the burst that read them.
    ReplyMailbox m_mailbox;
    ReplyArbiter m_arbiter;
    OpenSearches m_searches;
    KnownControllers m_cards{QStringLiteral("network")};
    // The controllers that answered the last Wi-Fi check; Wi-Fi requests go to the first.
    KnownControllers m_wifiCards{QStringLiteral("Wi-Fi")};
    std::optional<Endpoint> m_wifiCard;
    DropCounters m_dropped;
    WindowHandle m_eventWindow = nullptr;
    bool m_paused = false;
    QTimer m_resendTimer;
    bool m_resendsRunning = false;
};
