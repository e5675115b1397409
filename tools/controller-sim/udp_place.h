#pragma once

// A simulated network or Wi-Fi controller's place on the network: a UDP socket on 127.0.0.1 and
// a thread of its own that sleeps in the socket's receive call, handles each request and sends
// its answer itself, as a controller card does: no event loop stands between a request and its
// answer, and however many controllers the simulator plays, each wakes only for its own requests.
// The controller and its session are used on that thread only, apart from what is safe from any
// thread (its fault plan, the event log, sending).

#include "sim_session.h"

#include "comm/datagram_socket.h"

#include <thread>

class UdpPlace
{
public:
    // `busy_us`: how long it keeps looking for the next request after each one before it sleeps
    // again, as a controller card that never sleeps (0: never busy).
    UdpPlace(SimController& controller, EventLog log, int busy_us);
    // Stops the thread and waits for it.
    ~UdpPlace();
    UdpPlace(const UdpPlace&) = delete;
    UdpPlace& operator=(const UdpPlace&) = delete;

    // Binds 127.0.0.1 at the controller's port (any free one for 0) and starts answering; false
    // with `error` set.
    bool open(QString* error);
    std::uint16_t port() const { return m_socket.localPort(); }

private:
    void answerRequests();
    // Looks for the next request for busy_us without sleeping; false when none came.
    bool pollBriefly();
    void handle(const Datagram& datagram);

    SimController& m_controller;
    DatagramSocket m_socket;
    SimSession m_session;
    const int m_busy_us;
    std::thread m_thread;
};
