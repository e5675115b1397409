#include "udp_place.h"

UdpPlace::UdpPlace(SimController& controller, EventLog log, int busy_us)
    : m_controller(controller)
    , m_session(
          controller,
          [this](const QByteArray& wire, const SimPeer& peer) {
              m_socket.send(wire, peer.address, peer.port);
          },
          std::move(log))
    , m_busyPoller(busy_us, [this] { return readDatagram(); })
{}

bool UdpPlace::open(QString* error)
{
    // The simulator lives on loopback only.
    return m_socket.open(
        true, m_controller.setup().port, [this] { m_busyPoller.readable(); }, error);
}

bool UdpPlace::readDatagram()
{
    // One datagram per wake-up: the library waits for each answer before its next request, and
    // the socket reports again at once while more wait, so looking for a second one would cost a
    // call on nearly every request.
    const std::optional<Datagram> datagram = m_socket.receive();
    if (!datagram)
        return false;
    if (const std::optional<LinkFrame> frame = decodeLinkFrame(datagram->bytes))
        m_session.receive(*frame, SimPeer{datagram->address, datagram->port});
    return true;
}
