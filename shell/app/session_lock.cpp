#include "shell/app/session_lock.h"

#include <QFile>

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

bool SessionLock::tryLock()
{
    if (isLocked())
        return true;
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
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
