#pragma once

// WallClockWatcher: tells when the system's wall clock is set (by the user, or by time
// synchronisation), so that clock items and the controllers' clocks can follow. A timer armed far
// in the future on the real-time clock is cancelled by the kernel whenever the clock is set; the
// watcher notices that on the user-interface thread's event loop and arms itself again.
//
// It owns its file descriptor; the handler runs on the thread that built the watcher.

#include <QObject>

#include <functional>

class QSocketNotifier;

class WallClockWatcher : public QObject
{
public:
    explicit WallClockWatcher(std::function<void()> onClockSet, QObject* parent = nullptr);
    ~WallClockWatcher() override;

    // False when the system offers no way to watch the clock; the watcher then stays silent.
    bool watching() const { return m_fd >= 0; }

private:
    bool arm();
    void onReadable();

    std::function<void()> m_onClockSet;
    QSocketNotifier* m_notifier = nullptr;
    int m_fd = -1;
};
