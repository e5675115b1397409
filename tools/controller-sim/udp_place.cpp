#include "udp_place.h"

#include <QNetworkDatagram>

UdpPlace::UdpPlace(SimController& controller, EventLog log)
    : m_controller(controller)
    , m_session(
          controller,
          [this](const QByteArray& wire, const SimPeer& peer) {
              m_socket.writeDatagram(wire, peer.address, peer.port);
          },
          std::move(log))
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpPlace::readDatagrams);
}

bool UdpPlace::open(QString* error)
{
    // The simulator lives on loopback only.
    if (m_socket.bind(QHostAddress(QHostAddress::LocalHost), m_controller.setup().port))
        return true;
    *error = m_socket.errorString();
    return false;
}

void UdpPlace::readDatagrams()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (const std::optional<LinkFrame> frame = decodeLinkFrame(datagram.data()))
            m_session.receive(
                *frame, SimPeer{datagram.senderAddress(), std::uint16_t(datagram.senderPort())});
    }
}
