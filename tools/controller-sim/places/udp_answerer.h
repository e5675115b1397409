#pragma once

// The simulator's one thread that answers every network and Wi-Fi controller it plays. It sleeps
// until a request comes, has the place it came to answer it, and sends the answer itself, as a
// controller card does: no event loop stands between a request and its answer. With one place it
// sleeps in that socket's receive call; with several it sleeps on all their sockets at once and,
// each time it wakes, answers one request of every place that has one, so that many controllers
// busy at the same time cost one wake-up for several requests rather than a thread and a wake-up
// each.

#include "tools/controller-sim/places/udp_place.h"

#include <sys/epoll.h>
#include <thread>
#include <vector>

class UdpAnswerer
{
public:
    // `busy_us`: how long it keeps looking for the next request after each one before it sleeps
    // again, as a controller card that never sleeps (0: never busy). `log` hears why it stopped
    // answering when that was not asked for.
    UdpAnswerer(std::vector<UdpPlace*> places, int busy_us, EventLog log);
    // Stops the thread and waits for it.
    ~UdpAnswerer();
    UdpAnswerer(const UdpAnswerer&) = delete;
    UdpAnswerer& operator=(const UdpAnswerer&) = delete;

    // Starts answering the places' requests (opened already); false with `error` set.
    bool start(QString* error);

private:
    void answerOne();
    // Looks for the next request of the only place for busy_us without sleeping; false when none
    // came.
    bool pollBriefly();
    void answerMany();
    // Answers one waiting request of each place that `ready` names; false once asked to stop.
    bool answerReady(const epoll_event* ready, int count, bool* answered);

    std::vector<UdpPlace*> m_places;
    const int m_busy_us;
    const EventLog m_log;
    int m_poll = -1; // the sockets' readiness, with several places
    int m_stop = -1; // written once to stop the thread, with several places
    std::thread m_thread;
};
