#pragma once

// The lock that makes a process the first of its session: a lock on an open lock file, which the
// system lets go of when the process ends however it ends. Nothing about it needs to outlive the
// process, so the file is never flushed to the disk, and a lock file left behind by a process that
// died takes nothing from the next start. The folder must be local to the machine: a lock on a
// shared network folder says nothing of processes on other machines.

#include <QString>

class SessionLock
{
public:
    explicit SessionLock(const QString& path);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    enum class Outcome {
        Held,          // by this object, now or already
        HeldElsewhere, // another holder has it
        Failed,        // the file cannot be opened or locked: `error` says why
    };
    Outcome tryLock();
    // The system's reason of the last Failed outcome.
    int error() const { return m_error; }
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
};
