#include "xml/xml_input_file.h"

#include "xml/xml_buffer_pages.h"
#include "xml/xml_result_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

XmlInputFile::XmlInputFile(const QString& path, qint64 limit, XmlResultLog& log)
    : m_log(log)
    , m_file(path, limit)
{
    if (m_file.fault() != FileReadFault::None)
        logFault(m_file.fault(), m_file.error());
}

namespace {

// Small enough to stay in the cache until `onPiece` has looked at it.
constexpr qsizetype kPieceBytes = qsizetype(1) << 18;
// Files from this size on are read in two halves at once: the kernel's copy of a megabyte takes
// about a quarter of a millisecond, a second thread less than a tenth.
constexpr qint64 kMinBytesForTwoHalves = qint64(1) << 20;

} // namespace

bool XmlInputFile::readRange(char8_t* data, qsizetype from, qsizetype to, int half,
                             const PieceSeen& onPiece, int& error) const
{
    mapBufferPages(data + from, to - from);
    const qsizetype halfStart = half == 1 ? m_secondHalfStart : 0;
    for (qsizetype at = from; at < to;) {
        const qsizetype count = std::min(to - at, kPieceBytes);
        if (!m_file.readRange(reinterpret_cast<char*>(data + at), at, count, error))
            return false;
        at += count;
        if (onPiece) {
            onPiece(half, QByteArrayView(reinterpret_cast<const char*>(data + halfStart),
                                         at - halfStart));
        }
    }
    error = 0;
    return true;
}

bool XmlInputFile::readAll(XmlFileBytes& bytes, const PieceSeen& onPiece)
{
    const auto size = qsizetype(m_file.size());
    auto data = std::make_unique_for_overwrite<char8_t[]>(size_t(std::max<qsizetype>(size, 1)));
    m_secondHalfStart = size >= kMinBytesForTwoHalves ? size / 2 : size;
    bool secondRead = true;
    int secondError = 0;
    std::jthread secondReader; // joined also when onPiece throws on this thread
    if (m_secondHalfStart < size) {
        try {
            secondReader = std::jthread([&] {
                secondRead =
                    readRange(data.get(), m_secondHalfStart, size, 1, onPiece, secondError);
            });
        } catch (const std::system_error&) {
            m_secondHalfStart = size; // no thread to be had: one reads it all
        }
    }
    int firstError = 0;
    const bool firstRead = readRange(data.get(), 0, m_secondHalfStart, 0, onPiece, firstError);
    if (secondReader.joinable())
        secondReader.join();
    if (!firstRead || !secondRead) {
        logFault(FileReadFault::CannotRead, firstRead ? secondError : firstError);
        return false;
    }
    if (!m_file.endsAtSize()) {
        logFault(FileReadFault::CannotRead, 0);
        return false;
    }
    bytes = {std::move(data), size};
    return true;
}

void XmlInputFile::logFault(FileReadFault fault, int error)
{
    m_log.setFileFault(fault);
    if (fault == FileReadFault::TooLarge)
        error = EFBIG;
    if (error == 0) {
        m_log.add("file_refused", {{"fault", fileReadFaultKey(fault)}});
        return;
    }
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
