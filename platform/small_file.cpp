#include "platform/small_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One read asks for at most this much, so that a large file is not one request the kernel cannot
// interrupt.
constexpr qint64 kLargestRead = qint64(1) << 24;

} // namespace

QString fileReadFaultKey(FileReadFault fault)
{
    switch (fault) {
    case FileReadFault::None:
        return {};
    case FileReadFault::CannotOpen:
        return QStringLiteral("OpenFileFail");
    case FileReadFault::NotRegular:
        return QStringLiteral("FileNotRegular");
    case FileReadFault::TooLarge:
        return QStringLiteral("FileTooLarge");
    case FileReadFault::CannotRead:
        return QStringLiteral("FileReadFail");
    }
    return {};
}

SmallFile::SmallFile(const QString& path, qint64 largest)
{
    const QByteArray name = QFile::encodeName(path);
    // A device is not even opened: opening some (a serial port, a tape) changes their state. The
    // opened file is checked again below, since the name may name another file by then.
    struct stat status
    {
    };
    if (path.isEmpty() || ::stat(name.constData(), &status) != 0) {
        fail(FileReadFault::CannotOpen, path.isEmpty() ? ENOENT : errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        fail(FileReadFault::NotRegular, 0);
        return;
    }
    // Without O_NONBLOCK, opening a named pipe put there meanwhile would wait for a writer.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        fail(FileReadFault::CannotOpen, errno);
        return;
    }
    if (::fstat(m_fd, &status) != 0) {
        fail(FileReadFault::CannotOpen, errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        fail(FileReadFault::NotRegular, 0);
        return;
    }
    if (status.st_size > largest) {
        fail(FileReadFault::TooLarge, 0);
        return;
    }
    m_size = status.st_size;
}

SmallFile::~SmallFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SmallFile::readRange(char* data, qint64 offset, qint64 count, int& error) const
{
    error = 0;
    while (count > 0) {
        const ssize_t got =
            ::pread(m_fd, data, size_t(std::min(count, kLargestRead)), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            return false;
        }
        data += got;
        offset += got;
        count -= got;
    }
    return true;
}

bool SmallFile::endsAtSize() const
{
    char beyond = 0;
    int error = 0;
    return !readRange(&beyond, m_size, 1, error) && error == 0;
}

bool SmallFile::readWhole(char* data)
{
    if (m_fault != FileReadFault::None)
        return false;
    int error = 0;
    if (!readRange(data, 0, m_size, error) || !endsAtSize()) {
        fail(FileReadFault::CannotRead, error);
        return false;
    }
    return true;
}

void SmallFile::fail(FileReadFault fault, int error)
{
    m_fault = fault;
    m_error = error;
    m_size = 0;
}

SmallFileRead readSmallRegularFile(const QString& path, qint64 largest)
{
    SmallFile file(path, largest);
    SmallFileRead read;
    if (file.fault() == FileReadFault::None) {
        read.bytes.resize(qsizetype(file.size()));
        if (!file.readWhole(read.bytes.data()))
            read.bytes.clear();
    }
    read.fault = file.fault();
    read.error = file.error();
    return read;
}

SmallFileProbe probeSmallRegularFile(const QString& path, qint64 largest)
{
    const SmallFile file(path, largest);
    SmallFileProbe probe;
    probe.fault = file.fault();
    if (probe.fault == FileReadFault::None && !file.endsAtSize())
        probe.fault = FileReadFault::CannotRead;
    probe.missing = probe.fault == FileReadFault::CannotOpen &&
                    (file.error() == ENOENT || file.error() == ENOTDIR);
    return probe;
}
