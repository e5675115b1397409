#include "xml/xml_input_file.h"

#include "xml/xml_buffer_pages.h"
#include "xml/xml_result_log.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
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
    m_regular = S_ISREG(status.st_mode);
}

XmlInputFile::~XmlInputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// Small enough to stay in the cache until `onPiece` has looked at it.
constexpr qsizetype kPieceBytes = qsizetype(1) << 18;
// Files from this size on are read in two halves at once: the kernel's copy of a megabyte takes
// about a quarter of a millisecond, a second thread less than a tenth.
constexpr qint64 kMinBytesForTwoHalves = qint64(1) << 20;

} // namespace

XmlInputFile::RangeRead XmlInputFile::readRange(char8_t* data, qsizetype from, qsizetype to,
                                                int half, const PieceSeen& onPiece) const
{
    mapBufferPages(data + from, to - from);
    const qsizetype halfStart = half == 1 ? m_secondHalfStart : 0;
    RangeRead range;
    while (from + range.size < to) {
        const qsizetype at = from + range.size;
        const auto count = size_t(std::min(to - at, kPieceBytes));
        const ssize_t got =
            m_regular ? ::pread(m_fd, data + at, count, off_t(at)) : ::read(m_fd, data + at, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            range.error = errno;
            return range;
        }
        if (got == 0)
            break;
        range.size += got;
        if (onPiece) {
            onPiece(half, QByteArrayView(reinterpret_cast<const char*>(data + halfStart),
                                         at + got - halfStart));
        }
    }
    return range;
}

bool XmlInputFile::readAll(XmlFileBytes& bytes, const PieceSeen& onPiece)
{
    // One byte more than the size, so that a file that grew since it was opened is noticed.
    qsizetype capacity = qsizetype(m_size) + 1;
    auto data = std::make_unique_for_overwrite<char8_t[]>(size_t(capacity));
    m_secondHalfStart =
        m_regular && m_size >= kMinBytesForTwoHalves ? qsizetype(m_size / 2) : capacity;
    RangeRead second;
    std::jthread secondReader; // joined also when onPiece throws on this thread
    if (m_secondHalfStart < capacity) {
        try {
            secondReader = std::jthread(
                [&] { second = readRange(data.get(), m_secondHalfStart, capacity, 1, onPiece); });
        } catch (const std::system_error&) {
            m_secondHalfStart = capacity; // no thread to be had: one reads it all
        }
    }
    const RangeRead first = readRange(data.get(), 0, m_secondHalfStart, 0, onPiece);
    if (secondReader.joinable())
        secondReader.join();
    if (first.error != 0 || second.error != 0) {
        fail(first.error != 0 ? first.error : second.error);
        return false;
    }
    qsizetype filled = first.size;
    int half = 0;
    if (first.size < m_secondHalfStart) {
        // The file was read as one half, or it shrank while it was read: what the second half
        // read (when the file grew again meanwhile) is dropped, and the rest is read on from the
        // end of the first.
        m_secondHalfStart = first.size;
    } else if (m_secondHalfStart < capacity) {
        filled += second.size;
        half = 1;
    }
    // The rest of a file that grew since it was opened.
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
        const RangeRead more = readRange(data.get(), filled, capacity, half, onPiece);
        if (more.error != 0) {
            fail(more.error);
            return false;
        }
        if (more.size == 0)
            break;
        filled += more.size;
    }
    if (half == 0)
        m_secondHalfStart = filled;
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
