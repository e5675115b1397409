#pragma once

// The lock that makes a process the first of its session: a lock on an open lock file, which the
// system lets go of when the process ends however it ends. Nothing about it needs to outlive the
// process, so the file is never flushed to the disk, and a lock file left behind by a process that
// died takes nothing from the next start.

#include <QString>

class SessionLock
{
public:
    explicit SessionLock(const QString& path);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // True when this object now holds the lock (or held it already); false when another holder
    // has it or the file cannot be opened.
    bool tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};
