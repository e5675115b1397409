#pragma once

// Lets a controller's place keep looking for the next request for a while after each one it
// handled, without letting the process sleep, as a controller card that never sleeps answers. On
// a machine whose idle processors halt, waking a sleeping simulator costs more than everything
// else in a request; a benchmark of the library asks for this so that it measures the library.
// The event loop gets its turn between requests, so commands and other controllers still run.

#include <QObject>

#include <functional>

class BusyPoller : public QObject
{
public:
    // `read` handles what waits on the place's line, without waiting, and says whether anything
    // did; 0 microseconds: never busy.
    BusyPoller(int busy_us, std::function<bool()> read);

    // The line has something: handles it, and then keeps looking for the next request.
    void readable();

private:
    void pollAfterTurn();
    void pollBriefly();

    int m_busy_us = 0;
    std::function<bool()> m_read;
    bool m_pollQueued = false; // one look at a time, however often the line reports
};
