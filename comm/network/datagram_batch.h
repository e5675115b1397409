#pragma once

// The network link's datagrams in batches, on its network thread. What waits on the socket is
// read with one call: an answer mostly comes alone, but while many controllers take a transfer
// their answers come together, and each call to the system costs about as much as handling the
// answer. The frames that a batch's answers let go wait, and go out together with one call when
// the batch is handled. Once an answer moved a chained transfer on, the next answer comes sooner
// than a round through the event loop would take: it is read at once, sleeping on the socket, for
// a few milliseconds at most, so that the resend timer and the calls queued for the thread wait no
// longer than that. Owned by the network link; whether sends wait for a batch is guarded by the
// link's lock.

#include "comm/frames/link_frame.h"
#include "comm/network/datagram_socket.h"
#include "comm/network/endpoint.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

class DatagramBatch
{
public:
    DatagramBatch(DatagramSocket& socket, std::mutex& linkMutex);

    // Takes a datagram from `from`; true when it moved a chained transfer on, so that its next
    // answer is due soon.
    using Handler = std::function<bool(const Datagram& datagram, const Endpoint& from)>;
    // Hands each datagram that waits to `handle`, a batch at a time, for as long as the batches
    // move chained transfers on; on the network thread, without the link's lock held.
    void readBurst(const Handler& handle);
    // Sends `wire` to each destination, at once or, while a batch is handled, after it (a request
    // another thread hands over meanwhile waits for the batch, no longer); with the link's lock
    // held.
    void send(const LinkEnvelope& wire, const std::vector<Destination>& destinations);

private:
    struct HeldSend
    {
        LinkEnvelope wire;
        std::uint32_t address = 0;
        std::uint16_t port = 0;
    };

    void holdSends();
    void sendHeld();
    // Where `datagram` came from. Each sender's endpoint is made once and kept: making one
    // allocates, and a transfer's answers come from the same few controllers thousands of times.
    const Endpoint& senderOf(const Datagram& datagram);

    DatagramSocket& m_socket;
    std::mutex& m_linkMutex;
    bool m_holdingSends = false;       // with the link's lock
    std::vector<HeldSend> m_heldSends; // with the link's lock
    std::vector<HeldSend> m_releasing; // on the network thread, their memory kept for the next
    std::vector<OutgoingDatagram> m_outgoing;              // as m_releasing
    std::unordered_map<std::uint64_t, Endpoint> m_senders; // by address and port; network thread
};
