// The library's UDP socket reading and sending many datagrams with one call each way, as it does
// while many controllers take a transfer: every datagram arrives whole, in order and with its
// sender, the longest one as well as the shortest, and every one of a batch reaches its receiver
// with its pieces joined.

#include "comm/network/datagram_socket.h"

#include <QHostAddress>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::uint32_t kLoopback = QHostAddress(QHostAddress::LocalHost).toIPv4Address();

// A socket on loopback at a free port, without an event loop.
struct OpenSocket
{
    OpenSocket()
    {
        QString error;
        opened = socket.open(true, 0, {}, &error);
    }
    DatagramSocket socket;
    bool opened = false;
};

QByteArray numbered(int number, qsizetype bytes)
{
    QByteArray datagram(bytes, char('a' + number % 26));
    datagram.replace(0, 4, QByteArray::number(number).rightJustified(4, '0'));
    return datagram;
}

// Every datagram that comes to `receiver` within a moment, read with as many calls as it takes.
std::vector<Datagram> allThatCame(DatagramSocket& receiver, std::vector<QByteArray>& kept)
{
    std::vector<Datagram> received;
    for (;;) {
        const std::span<const Datagram> batch =
            receiver.receiveSeveralWithin(std::chrono::milliseconds(200));
        if (batch.empty())
            return received;
        // A batch is valid only until the next read: keep copies of its bytes.
        for (const Datagram& datagram : batch) {
            kept.push_back(datagram.bytes.toByteArray());
            received.push_back(Datagram{kept.back(), datagram.address, datagram.port});
        }
    }
}

} // namespace

TEST(DatagramSocket, DatagramsThatWaitTogetherAreReadWholeInOrderWithTheirSenders)
{
    OpenSocket receiver;
    OpenSocket first;
    OpenSocket second;
    ASSERT_TRUE(receiver.opened && first.opened && second.opened);
    EXPECT_TRUE(receiver.socket.receiveSeveral().empty());

    // More than one read takes, the longest datagram among short ones and an empty one.
    const int count = DatagramSocket::MaxReadAtOnce + 5;
    std::vector<QByteArray> sent;
    for (int i = 0; i < count; ++i) {
        const qsizetype bytes = i == 3 ? MaxDatagramBytes : i == 7 ? 0 : 28 + i;
        sent.push_back(i == 7 ? QByteArray() : numbered(i, bytes));
        (i % 2 == 0 ? first : second)
            .socket.send(sent.back(), kLoopback, receiver.socket.localPort());
    }

    const std::span<const Datagram> waiting = receiver.socket.receiveSeveral();
    ASSERT_EQ(int(waiting.size()), DatagramSocket::MaxReadAtOnce);
    for (int i = 0; i < int(waiting.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(waiting[std::size_t(i)].bytes, sent[std::size_t(i)]);
        EXPECT_EQ(waiting[std::size_t(i)].address, kLoopback);
        EXPECT_EQ(waiting[std::size_t(i)].port, (i % 2 == 0 ? first : second).socket.localPort());
    }
    std::vector<QByteArray> kept;
    const std::vector<Datagram> rest = allThatCame(receiver.socket, kept);
    ASSERT_EQ(int(rest.size()), count - DatagramSocket::MaxReadAtOnce);
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(rest[i].bytes, sent[std::size_t(DatagramSocket::MaxReadAtOnce) + i]);
}

TEST(DatagramSocket, EveryDatagramOfABatchReachesItsReceiverWithItsPiecesJoined)
{
    OpenSocket sender;
    std::vector<OpenSocket> receivers(3);
    ASSERT_TRUE(sender.opened);
    for (const OpenSocket& receiver : receivers)
        ASSERT_TRUE(receiver.opened);

    // More datagrams than one call to the system takes, to three receivers in turn; the middle
    // piece empty in some, the last in others.
    const QByteArray head("head-");
    const QByteArray tail("-tail");
    std::vector<QByteArray> contents;
    for (int i = 0; i < 150; ++i)
        contents.push_back(i % 5 == 0 ? QByteArray() : numbered(i, 100 + i));
    std::vector<OutgoingDatagram> batch;
    std::vector<std::vector<QByteArray>> expected(receivers.size());
    for (int i = 0; i < int(contents.size()); ++i) {
        const std::size_t to = std::size_t(i) % receivers.size();
        const QByteArrayView last = i % 7 == 0 ? QByteArrayView() : QByteArrayView(tail);
        batch.push_back(OutgoingDatagram{
            {head, contents[std::size_t(i)], last}, kLoopback, receivers[to].socket.localPort()});
        expected[to].push_back(head + contents[std::size_t(i)] + last.toByteArray());
    }
    sender.socket.sendEach(batch);

    for (std::size_t to = 0; to < receivers.size(); ++to) {
        SCOPED_TRACE(to);
        std::vector<QByteArray> kept;
        const std::vector<Datagram> received = allThatCame(receivers[to].socket, kept);
        ASSERT_EQ(received.size(), expected[to].size());
        for (std::size_t i = 0; i < received.size(); ++i) {
            EXPECT_EQ(received[i].bytes, expected[to][i]);
            EXPECT_EQ(received[i].port, sender.socket.localPort());
        }
    }
}
