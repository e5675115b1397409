#include "comm/network/datagram_socket.h"

#include <QSocketNotifier>

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <tuple>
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

void DatagramSocket::sendEach(std::span<const OutgoingDatagram> datagrams) const
{
    constexpr std::size_t AtOnce = 64;
    constexpr std::size_t Pieces = std::tuple_size_v<decltype(OutgoingDatagram::pieces)>;
    // Every entry a call takes is written first: most calls send one datagram, and clearing room
    // for 64 each time would cost more than filling it.
    std::array<mmsghdr, AtOnce> messages;
    std::array<iovec, AtOnce * Pieces> vectors;
    std::array<sockaddr_in, AtOnce> receivers;
    while (!datagrams.empty()) {
        const std::size_t count = std::min(datagrams.size(), AtOnce);
        for (std::size_t i = 0; i < count; ++i) {
            iovec* const first = &vectors[i * Pieces];
            std::size_t pieces = 0;
            for (const QByteArrayView piece : datagrams[i].pieces) {
                if (!piece.isEmpty())
                    first[pieces++] =
                        iovec{const_cast<char*>(piece.data()), std::size_t(piece.size())};
            }
            receivers[i] = socketAddress(datagrams[i].address, datagrams[i].port);
            messages[i] = mmsghdr{};
            messages[i].msg_hdr.msg_name = &receivers[i];
            messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
            messages[i].msg_hdr.msg_iov = first;
            messages[i].msg_hdr.msg_iovlen = pieces;
        }
        // The system stops at the first datagram it cannot send and says how many went before
        // it. That one is lost, as the network may lose it (its request is resent), and the rest
        // still go; a full send buffer loses a datagram the same way, as nothing here waits.
        std::size_t sent = 0;
        while (sent < count) {
            const int done = ::sendmmsg(m_descriptor, messages.data() + sent,
                                        unsigned(count - sent), MSG_DONTWAIT);
            sent += done > 0 ? std::size_t(done) : 1;
        }
        datagrams = datagrams.subspan(count);
    }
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

std::span<const Datagram> DatagramSocket::receiveSeveral()
{
    return receiveSeveral(MSG_DONTWAIT);
}

std::span<const Datagram> DatagramSocket::receiveSeveralWithin(std::chrono::microseconds wait)
{
    // The socket keeps the time-out, so a link that always waits as long sets it once.
    if (wait != m_receiveWait) {
        const timeval timeout{time_t(wait.count() / 1000000), suseconds_t(wait.count() % 1000000)};
        if (::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
            return {};
        m_receiveWait = wait;
    }
    // Sleeps for the first datagram only, then takes what waits behind it.
    return receiveSeveral(MSG_WAITFORONE);
}

void DatagramSocket::stopWaiting()
{
    m_stopped = true;
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
}

std::span<const Datagram> DatagramSocket::receiveSeveral(int flags)
{
    if (m_places.isEmpty())
        m_places = QByteArray(MaxReadAtOnce * MaxDatagramBytes, Qt::Uninitialized);
    std::array<mmsghdr, MaxReadAtOnce> messages{};
    std::array<iovec, MaxReadAtOnce> vectors{};
    std::array<sockaddr_in, MaxReadAtOnce> senders{};
    for (int i = 0; i < MaxReadAtOnce; ++i) {
        vectors[i] = iovec{m_places.data() + i * MaxDatagramBytes, std::size_t(MaxDatagramBytes)};
        messages[i].msg_hdr.msg_iov = &vectors[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
    }
    const int count = ::recvmmsg(m_descriptor, messages.data(), MaxReadAtOnce, flags, nullptr);
    std::size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        // A datagram of another family is not one of ours.
        if (senders[i].sin_family != AF_INET)
            continue;
        m_read[kept++] = Datagram{QByteArrayView(m_places.constData() + i * MaxDatagramBytes,
                                                 qsizetype(messages[i].msg_len)),
                                  ntohl(senders[i].sin_addr.s_addr), ntohs(senders[i].sin_port)};
    }
    return std::span<const Datagram>(m_read.data(), kept);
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
