#include "comm/network/datagram_batch.h"

#include <QElapsedTimer>

namespace {

// How long the network thread reads a chained transfer's answers on its own before it returns to
// its event loop, and how long it sleeps there for each answer.
constexpr qint64 BurstReading_ns = 4'000'000;
constexpr std::chrono::microseconds ChainedAnswerWait{2000};
// More senders than controllers answer on any network the program serves.
constexpr std::size_t MaxRememberedSenders = 1024;

// The datagram that carries `wire` to `address`: its envelope and the command frame it shares,
// which the system gathers into one.
OutgoingDatagram outgoingDatagram(const LinkEnvelope& wire, std::uint32_t address,
                                  std::uint16_t port)
{
    return OutgoingDatagram{{QByteArrayView(wire.head.data(), LinkHeaderBytes), wire.content,
                             QByteArrayView(wire.tail.data(), LinkTrailerBytes)},
                            address,
                            port};
}

} // namespace

DatagramBatch::DatagramBatch(DatagramSocket& socket, std::mutex& linkMutex)
    : m_socket(socket)
    , m_linkMutex(linkMutex)
{}

void DatagramBatch::readBurst(const Handler& handle)
{
    std::span<const Datagram> datagrams = m_socket.receiveSeveral();
    QElapsedTimer burst;
    burst.start();
    bool chainMoved = false;
    while (!datagrams.empty()) {
        holdSends();
        for (const Datagram& datagram : datagrams)
            chainMoved = handle(datagram, senderOf(datagram)) || chainMoved;
        sendHeld();
        if (!chainMoved || burst.nsecsElapsed() >= BurstReading_ns)
            break;
        datagrams = m_socket.receiveSeveralWithin(ChainedAnswerWait);
    }
}

void DatagramBatch::send(const LinkEnvelope& wire, const std::vector<Destination>& destinations)
{
    for (const Destination& destination : destinations) {
        const std::uint32_t address = destination.endpoint.address.toIPv4Address();
        const std::uint16_t port = destination.endpoint.port;
        if (m_holdingSends) {
            m_heldSends.push_back(HeldSend{wire, address, port});
        } else {
            const OutgoingDatagram datagram = outgoingDatagram(wire, address, port);
            m_socket.sendEach({&datagram, 1});
        }
    }
}

void DatagramBatch::holdSends()
{
    std::lock_guard lock(m_linkMutex);
    m_holdingSends = true;
}

void DatagramBatch::sendHeld()
{
    {
        std::lock_guard lock(m_linkMutex);
        m_holdingSends = false;
        m_releasing.swap(m_heldSends);
    }
    m_outgoing.clear();
    for (const HeldSend& held : m_releasing)
        m_outgoing.push_back(outgoingDatagram(held.wire, held.address, held.port));
    m_socket.sendEach(m_outgoing);
    m_releasing.clear();
}

const Endpoint& DatagramBatch::senderOf(const Datagram& datagram)
{
    const std::uint64_t key = std::uint64_t(datagram.address) << 16 | datagram.port;
    const auto known = m_senders.find(key);
    if (known != m_senders.end())
        return known->second;
    // Anyone may send from any number of ports: the memory stays small.
    if (m_senders.size() >= MaxRememberedSenders)
        m_senders.clear();
    return m_senders.emplace(key, Endpoint{QHostAddress(datagram.address), datagram.port})
        .first->second;
}
