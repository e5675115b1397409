#include "tools/controller-sim/places/udp_place.h"

UdpPlace::UdpPlace(SimController& controller, EventLog log)
    : m_controller(controller)
    , m_session(
          controller,
          [this](const QByteArray& wire, const SimPeer& peer) {
              m_socket.send(wire, peer.address, peer.port);
          },
          std::move(log))
{}

bool UdpPlace::open(QString* error)
{
    // The simulator lives on loopback only.
    return m_socket.open(true, m_controller.setup().port, {}, error);
}

void UdpPlace::handle(const Datagram& datagram)
{
    if (decodeLinkFrameInto(datagram.bytes, m_frame))
        m_session.receive(m_frame, SimPeer{datagram.address, datagram.port});
}
