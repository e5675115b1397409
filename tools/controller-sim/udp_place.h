#pragma once

// A simulated network or Wi-Fi controller's place on the network: a UDP socket on 127.0.0.1.

#include "busy_poller.h"
#include "sim_session.h"

#include "comm/datagram_socket.h"

class UdpPlace : public QObject
{
public:
    // `busy_us`: how long it keeps looking for the next request after each one (BusyPoller).
    UdpPlace(SimController& controller, EventLog log, int busy_us);

    // Binds 127.0.0.1 at the controller's port (any free one for 0); false with `error` set.
    bool open(QString* error);
    std::uint16_t port() const { return m_socket.localPort(); }

private:
    // Handles the datagram that waits, if one does; false when none does.
    bool readDatagram();

    SimController& m_controller;
    DatagramSocket m_socket;
    SimSession m_session;
    BusyPoller m_busyPoller;
};
