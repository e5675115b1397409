#include "platform/threads/wall_clock_watcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>

WallClockWatcher::WallClockWatcher(std::function<void()> onClockSet, QObject* parent)
    : QObject(parent)
    , m_onClockSet(std::move(onClockSet))
    , m_fd(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (m_fd < 0)
        return;
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
}

WallClockWatcher::~WallClockWatcher()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WallClockWatcher::arm()
{
    // An absolute expiry that never comes: only a change of the clock wakes the descriptor.
    itimerspec spec{};
    spec.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

void WallClockWatcher::onReadable()
{
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
    // A set clock cancels the timer: the read fails with ECANCELED and the timer must be armed
    // again to hear of the next change.
    if (got < 0 && errno == ECANCELED) {
        arm();
        if (m_onClockSet)
            m_onClockSet();
    }
}
