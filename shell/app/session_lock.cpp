#include "shell/app/session_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SessionLock::SessionLock(const QString& path)
    : m_path(path)
{}

SessionLock::~SessionLock()
{
    unlock();
}

SessionLock::Outcome SessionLock::tryLock()
{
    if (isLocked())
        return Outcome::Held;
    // Open for writing: some file systems grant an exclusive lock only on such a file.
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errno;
        return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_error = errno;
        ::close(fd);
        return m_error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Held;
}

void SessionLock::unlock()
{
    if (!isLocked())
        return;
    // The file stays: removing it would let a start that opened it just before lock a file
    // nobody else can find, while a third start locks a new one.
    ::close(m_fd);
    m_fd = -1;
}
