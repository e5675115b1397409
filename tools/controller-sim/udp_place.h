#pragma once

// A simulated network or Wi-Fi controller's place on the network: a UDP socket on 127.0.0.1.

#include "sim_session.h"

#include "comm/datagram_socket.h"

class UdpPlace : public QObject
{
public:
    UdpPlace(SimController& controller, EventLog log);

    // Binds 127.0.0.1 at the controller's port (any free one for 0); false with `error` set.
    bool open(QString* error);
    std::uint16_t port() const { return m_socket.localPort(); }

private:
    void readDatagram();

    SimController& m_controller;
    DatagramSocket m_socket;
    SimSession m_session;
};
