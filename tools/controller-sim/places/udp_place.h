#pragma once

// A simulated network or Wi-Fi controller's place on the network: a UDP socket on 127.0.0.1 and
// the controller's session behind it. The place does not wait by itself: the simulator's
// answering thread (udp_answerer.h) sleeps on the sockets of all its places and hands each place
// its requests. The controller and its session are used on that thread only, apart from what is
// safe from any thread (its fault plan, the event log, sending).

#include "tools/controller-sim/places/sim_session.h"

#include "comm/network/datagram_socket.h"

class UdpPlace
{
public:
    UdpPlace(SimController& controller, EventLog log);
    UdpPlace(const UdpPlace&) = delete;
    UdpPlace& operator=(const UdpPlace&) = delete;

    // Binds 127.0.0.1 at the controller's port (any free one for 0); false with `error` set.
    bool open(QString* error);
    std::uint16_t port() const { return m_socket.localPort(); }
    DatagramSocket& socket() { return m_socket; }

    // Answers `datagram`, a request that came to this place.
    void handle(const Datagram& datagram);

private:
    SimController& m_controller;
    DatagramSocket m_socket;
    SimSession m_session;
    LinkFrame m_frame; // the request read last, its memory taken again by the next
};
