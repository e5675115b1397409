#include "model/xml_input_file.h"

#include "model/xml_result_log.h"

#include <QFile>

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

bool XmlInputFile::read(QByteArray& bytes, qsizetype count)
{
    const qsizetype before = bytes.size();
    bytes.resize(before + count);
    qsizetype filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(m_fd, bytes.data() + before + filled, size_t(count - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(errno);
            return false;
        }
        if (got == 0) {
            m_atEnd = true;
            break;
        }
        filled += got;
    }
    bytes.truncate(before + filled);
    m_read += filled;
    if (m_read > m_limit) {
        fail(EFBIG);
        return false;
    }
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
