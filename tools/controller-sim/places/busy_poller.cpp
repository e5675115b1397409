#include "tools/controller-sim/places/busy_poller.h"

#include <QElapsedTimer>

BusyPoller::BusyPoller(int busy_us, std::function<bool()> read)
    : m_busy_us(busy_us)
    , m_read(std::move(read))
{}

void BusyPoller::readable()
{
    if (m_read())
        pollAfterTurn();
}

void BusyPoller::pollAfterTurn()
{
    if (m_busy_us <= 0 || m_pollQueued)
        return;
    m_pollQueued = true;
    QMetaObject::invokeMethod(this, &BusyPoller::pollBriefly, Qt::QueuedConnection);
}

void BusyPoller::pollBriefly()
{
    m_pollQueued = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(m_busy_us) * 1000) {
        if (m_read()) {
            pollAfterTurn();
            return;
        }
    }
}
