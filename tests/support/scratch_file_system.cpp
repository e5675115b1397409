#include "tests/support/scratch_file_system.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr const char* kFillerName = ".filler";

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

ScratchFileSystem::ScratchFileSystem(qint64 bytes)
{
    if (::geteuid() != 0) {
        m_problem = QStringLiteral("mounting a file system of the test's own needs root");
        return;
    }
    const QString mountPoint = m_folder.filePath(QStringLiteral("disk"));
    if (!m_folder.isValid() || !QDir().mkpath(mountPoint)) {
        m_problem = QStringLiteral("no folder to mount on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("lumexa-test", nameOf(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_problem = QStringLiteral("a tmpfs cannot be mounted here (the root of a user namespace "
                                   "without a mount namespace may not): ") +
                    QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mountPoint = mountPoint;
}

ScratchFileSystem::~ScratchFileSystem()
{
    if (m_mountPoint.isEmpty())
        return;
    const QByteArray name = nameOf(m_mountPoint);
    if (::umount2(name.constData(), 0) != 0)
        ::umount2(name.constData(), MNT_DETACH);
}

qint64 ScratchFileSystem::freeBytes() const
{
    struct statvfs status = {};
    if (m_mountPoint.isEmpty() || ::statvfs(nameOf(m_mountPoint).constData(), &status) != 0)
        return -1;
    return qint64(status.f_bavail) * qint64(status.f_frsize);
}

QByteArray ScratchFileSystem::fillerName() const
{
    return nameOf(m_mountPoint + u'/' + QLatin1String(kFillerName));
}

void ScratchFileSystem::releaseFiller()
{
    ::unlink(fillerName().constData());
}

bool ScratchFileSystem::leaveFree(qint64 bytes)
{
    releaseFiller();
    const QByteArray filler = fillerName();
    const qint64 take = freeBytes() - bytes;
    if (take <= 0)
        return true;
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool taken = ::posix_fallocate(fd, 0, take) == 0;
    ::close(fd);
    return taken && freeBytes() <= bytes;
}

bool ScratchFileSystem::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, nameOf(m_mountPoint).constData(), nullptr, flags, nullptr) == 0;
}

} // namespace testsupport
