#include "comm/network/datagram_socket.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    socketAddress.sin_addr.s_addr = htonl(address);
    return socketAddress;
}

} // namespace

DatagramSocket::DatagramSocket()
    : m_buffer(MaxDatagramBytes, Qt::Uninitialized)
{}

DatagramSocket::~DatagramSocket()
{
    close();
}

bool DatagramSocket::open(bool loopbackOnly, std::uint16_t port, std::function<void()> readable,
                          QString* error)
{
    close();
    m_stopped = false;
    // Blocking, for receiveWaiting(); every other call says that it does not wait.
    m_descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in local = socketAddress(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY, port);
    socklen_t length = sizeof local;
    if (m_descriptor < 0 ||
        ::setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    m_port = ntohs(local.sin_port);
    if (readable) {
        m_readable = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        QObject::connect(m_readable.get(), &QSocketNotifier::activated, std::move(readable));
    }
    return true;
}

void DatagramSocket::close()
{
    m_readable.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_port = 0;
    m_receiveWait = std::chrono::microseconds(0);
}

void DatagramSocket::send(const QByteArray& bytes, std::uint32_t address, std::uint16_t port) const
{
    const sockaddr_in to = socketAddress(address, port);
    // A full send buffer loses the datagram, as the network may: the request is resent.
    ::sendto(m_descriptor, bytes.constData(), std::size_t(bytes.size()), MSG_DONTWAIT,
             reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void DatagramSocket::send(std::initializer_list<QByteArrayView> pieces, std::uint32_t address,
                          std::uint16_t port) const
{
    Q_ASSERT(pieces.size() <= MaxGatheredPieces);
    if (pieces.size() > MaxGatheredPieces)
        return;
    std::array<iovec, MaxGatheredPieces> vectors{};
    std::size_t count = 0;
    for (const QByteArrayView piece : pieces)
        vectors[count++] = iovec{const_cast<char*>(piece.data()), std::size_t(piece.size())};
    sockaddr_in to = socketAddress(address, port);
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = vectors.data();
    message.msg_iovlen = count;
    // As send() of one piece: a full send buffer loses the datagram, and the request is resent.
    ::sendmsg(m_descriptor, &message, MSG_DONTWAIT);
}

std::optional<Datagram> DatagramSocket::receive()
{
    return receive(MSG_DONTWAIT);
}

std::optional<Datagram> DatagramSocket::receiveWaiting()
{
    for (;;) {
        if (std::optional<Datagram> datagram = receive(0))
            return datagram;
        // Interrupted, or a datagram of another family: wait on; shut down: done.
        if (m_descriptor < 0 || m_stopped.load())
            return std::nullopt;
    }
}

std::optional<Datagram> DatagramSocket::receiveWithin(std::chrono::microseconds wait)
{
    // The socket keeps the time-out, so a link that always waits as long sets it once.
    if (wait != m_receiveWait) {
        const timeval timeout{time_t(wait.count() / 1000000), suseconds_t(wait.count() % 1000000)};
        if (::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
            return std::nullopt;
        m_receiveWait = wait;
    }
    return receive(0);
}

void DatagramSocket::stopWaiting()
{
    m_stopped = true;
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
}

std::optional<Datagram> DatagramSocket::receive(int flags)
{
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t count = ::recvfrom(m_descriptor, m_buffer.data(), std::size_t(m_buffer.size()),
                                     flags, reinterpret_cast<sockaddr*>(&from), &length);
    if (count < 0 || from.sin_family != AF_INET)
        return std::nullopt;
    return Datagram{QByteArrayView(m_buffer).first(count), ntohl(from.sin_addr.s_addr),
                    ntohs(from.sin_port)};
}
