#pragma once

// The link side of one simulated controller: it answers searches, passes each new request to the
// controller, recognises a resent request by its link sequence number and bytes and answers it
// again without applying it twice, and plays the faults of its plan on the replies (dropped,
// corrupted, withheld, delayed). The transport (UDP or a pseudo-terminal) hands it link frames
// with the peer they came from and sends what it answers.

#include "tools/controller-sim/controller/sim_controller.h"

#include <QObject>

#include <array>
#include <functional>
#include <map>

struct SimPeer
{
    std::uint32_t address = 0; // the library socket's IPv4 address; 0 on a serial line
    std::uint16_t port = 0;
    // One number per peer: the address and the port.
    std::uint64_t key() const { return std::uint64_t(address) << 16 | port; }
};

class SimSession : public QObject
{
public:
    using Send = std::function<void(const QByteArray& wire, const SimPeer& peer)>;

    SimSession(SimController& controller, Send send, EventLog log);

    void receive(const LinkFrame& frame, const SimPeer& peer);
    // Called once the controller has answered as many requests as its plan lets it before it
    // leaves a serial line.
    void setVanish(std::function<void()> vanish) { m_vanish = std::move(vanish); }

private:
    // A remembered request and what was answered to it. The request is known by its size and a
    // fingerprint of its bytes, which keeps the memory of many controllers' recent requests small
    // enough to stay near the processor. The answer's buffer is written over in place by the
    // request that takes the slot next, so that a controller answering thousands of blocks neither
    // allocates nor releases memory to remember them.
    struct Remembered
    {
        qsizetype requestBytes = 0;
        std::uint64_t requestHash = 0;
        QByteArray wire; // empty: nothing was answered
    };
    // The last requests of one peer, the newest in place of the oldest. Their numbers lie side by
    // side, so that looking for a resend among them reads a few bytes rather than every request.
    struct Recent
    {
        static constexpr std::size_t Size = 64; // the library never has more than a few waiting
        std::array<std::uint32_t, Size> sequences{};
        std::array<Remembered, Size> requests;
        std::size_t count = 0; // slots in use
        std::size_t next = 0;  // the slot the next request takes
    };

    // Takes the oldest slot of `recent` for `frame`; its answer is still to be written.
    Remembered& remember(Recent& recent, const LinkFrame& frame);
    static const Remembered* recall(const Recent& recent, const LinkFrame& frame);
    void answer(const QByteArray& wire, const SimPeer& peer);
    void answerRequest(const LinkFrame& frame, const SimPeer& peer, Recent& recent);

    SimController& m_controller;
    Send m_send;
    EventLog m_log;
    std::function<void()> m_vanish;
    std::map<std::uint64_t, Recent> m_recent; // by peer
    int m_requests = 0;
    int m_answered = 0;
};
