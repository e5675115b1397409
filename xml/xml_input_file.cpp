#include "xml/xml_input_file.h"

#include "xml/xml_buffer_pages.h"
#include "xml/xml_result_log.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

XmlInputFile::XmlInputFile(const QString& path, qint64 limit, XmlResultLog& log)
    : m_log(log)
    , m_limit(limit)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno);
        return;
    }
    struct stat status
    {
    };
    const int error = ::fstat(m_fd, &status) != 0 ? errno : status.st_size > limit ? EFBIG : 0;
    if (error != 0) {
        fail(error);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = status.st_size;
}

XmlInputFile::~XmlInputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool XmlInputFile::readAll(XmlFileBytes& bytes,
                           const std::function<void(QByteArrayView readSoFar)>& onPiece)
{
    // Small enough to stay in the cache until `onPiece` has looked at it.
    constexpr qsizetype kPieceBytes = qsizetype(1) << 18;
    // One byte more than the size, so that a file that grew since it was opened is noticed.
    qsizetype capacity = qsizetype(m_size) + 1;
    auto data = std::make_unique_for_overwrite<char8_t[]>(size_t(capacity));
    mapBufferPages(data.get(), capacity);
    qsizetype filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (filled > m_limit) {
                fail(EFBIG);
                return false;
            }
            const qsizetype grown = std::min<qsizetype>(capacity * 2, qsizetype(m_limit) + 1);
            auto larger = std::make_unique_for_overwrite<char8_t[]>(size_t(grown));
            std::copy_n(data.get(), filled, larger.get());
            data = std::move(larger);
            capacity = grown;
        }
        const ssize_t got =
            ::read(m_fd, data.get() + filled, size_t(std::min(capacity - filled, kPieceBytes)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(errno);
            return false;
        }
        if (got == 0)
            break;
        filled += got;
        if (onPiece)
            onPiece(QByteArrayView(reinterpret_cast<const char*>(data.get()), filled));
    }
    bytes = {std::move(data), filled};
    return true;
}

bool XmlInputFile::close()
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

void XmlInputFile::fail(int error)
{
    // The first line of the system's text, as the log keeps it short.
    QString message = QString::fromLocal8Bit(std::strerror(error));
    message.truncate(100);
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message[i] == u'\r' || message[i] == u'\n') {
            message.truncate(i);
            break;
        }
    }
    m_log.add("file_error", {{"msg", message}, {"n", error}});
}
