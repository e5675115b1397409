#pragma once

// The network side of the library: one UDP socket for every network and Wi-Fi controller, the
// controllers found by searches, and the requests waiting for their answers. The socket lives on
// the library's network thread (link_thread.h), which receives the answers and resends what is
// due; requests are sent at once from the thread that hands them over. Every call is safe from
// any thread.

#include "comm/comm_config.h"
#include "comm/controller_description.h"
#include "comm/datagram_socket.h"
#include "comm/endpoint.h"
#include "comm/link_frame.h"
#include "comm/pending_requests.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class NetworkLink : public QObject
{
public:
    // Made on the network thread.
    explicit NetworkLink(const CommConfig& config);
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

private:
    struct NetworkTarget
    {
        std::vector<Endpoint> destinations;
        std::vector<Endpoint> answered; // by each controller's answer, for answerEach requests
    };
    struct KnownCard
    {
        Endpoint endpoint;
        ControllerDescription description;
    };

    // Called with m_mutex held.
    void bindSocket();
    void sendTo(const QByteArray& wire, const std::vector<Endpoint>& destinations);
    void sendSearch(int dialect, const std::vector<Endpoint>& destinations);
    std::vector<Endpoint> destinationsOf(const OutgoingRequest& request) const;
    std::optional<Endpoint> addressedEndpoint(const QByteArray& address) const;
    QByteArray addressTextOf(const Endpoint& from) const;
    void startResends();

    // On the network thread; they lock m_mutex themselves.
    void readDatagram();
    void handleReply(const LinkFrame& frame, const Endpoint& from);
    void handleSearchAnswer(const LinkFrame& frame, const Endpoint& from);
    void resendDue();

    const CommConfig m_config;
    std::mutex m_mutex;
    DatagramSocket m_socket;
    std::vector<Endpoint> m_searchTargets;
    std::vector<Endpoint> m_wifiTargets;
    PendingRequests<NetworkTarget> m_pending;
    std::vector<KnownCard> m_cards;
    std::optional<Endpoint> m_wifiCard;
    WindowHandle m_eventWindow = nullptr;
    bool m_paused = false;
    QTimer m_resendTimer;
    bool m_resendsRunning = false;
};
