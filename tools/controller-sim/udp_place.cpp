#include "udp_place.h"

#include <QElapsedTimer>

UdpPlace::UdpPlace(SimController& controller, EventLog log, int busy_us)
    : m_controller(controller)
    , m_session(
          controller,
          [this](const QByteArray& wire, const SimPeer& peer) {
              m_socket.send(wire, peer.address, peer.port);
          },
          std::move(log))
    , m_busy_us(busy_us)
{}

UdpPlace::~UdpPlace()
{
    m_socket.stopWaiting();
    if (m_thread.joinable())
        m_thread.join();
}

bool UdpPlace::open(QString* error)
{
    // The simulator lives on loopback only.
    if (!m_socket.open(true, m_controller.setup().port, {}, error))
        return false;
    m_thread = std::thread([this] { answerRequests(); });
    return true;
}

void UdpPlace::answerRequests()
{
    while (const std::optional<Datagram> datagram = m_socket.receiveWaiting()) {
        handle(*datagram);
        while (pollBriefly()) {
        }
    }
}

bool UdpPlace::pollBriefly()
{
    if (m_busy_us <= 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(m_busy_us) * 1000) {
        if (const std::optional<Datagram> datagram = m_socket.receive()) {
            handle(*datagram);
            return true;
        }
    }
    return false;
}

void UdpPlace::handle(const Datagram& datagram)
{
    if (const std::optional<LinkFrame> frame = decodeLinkFrame(datagram.bytes))
        m_session.receive(*frame, SimPeer{datagram.address, datagram.port});
}
