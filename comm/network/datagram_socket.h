#pragma once

// A UDP socket on IPv4 that hands each datagram over as it is, without copying it, with one call
// per datagram each way, or one call for several where many controllers answer at once. It
// replaces QUdpSocket where every acknowledged frame counts: QUdpSocket asks the system whether a
// datagram waits and how long it is before reading it, and once more afterwards.
// Sending is safe from any thread (the system keeps datagrams on one socket whole) and never
// waits; reading and the `readable` call happen on the thread that opened the socket, or, for a
// socket opened without `readable`, on the one thread that waits in receiveWaiting().

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QSocketNotifier;

// The longest datagram IPv4 carries.
constexpr qsizetype MaxDatagramBytes = 65507;

// A datagram to send, in up to three pieces that the system gathers: the bytes they view must
// stay until it is sent. Empty pieces are left out.
struct OutgoingDatagram
{
    std::array<QByteArrayView, 3> pieces;
    std::uint32_t address = 0; // the receiver's IPv4 address, host order
    std::uint16_t port = 0;
};

struct Datagram
{
    // The socket's own buffer: valid until the socket's next receive, so read it before that.
    QByteArrayView bytes;
    std::uint32_t address = 0; // the sender's IPv4 address, host order
    std::uint16_t port = 0;
};

class DatagramSocket
{
public:
    DatagramSocket();
    ~DatagramSocket();
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    // Binds 127.0.0.1 (`loopbackOnly`) or every local address at `port` (any free one for 0),
    // with broadcasts allowed; `readable`, unless empty, runs on this thread's event loop whenever
    // a datagram waits. False with `error` set. Reopening closes the socket opened before.
    bool open(bool loopbackOnly, std::uint16_t port, std::function<void()> readable,
              QString* error);
    std::uint16_t localPort() const { return m_port; }
    // The system's handle of the socket, for waiting on several sockets at once; -1 when closed.
    int descriptor() const { return m_descriptor; }

    void send(const QByteArray& bytes, std::uint32_t address, std::uint16_t port) const;
    // Sends every one of `datagrams`, each gathered from its pieces by the system, so that nothing
    // is copied to join them; with one call for many, where a batch of answers lets several
    // controllers' next frames go at once.
    void sendEach(std::span<const OutgoingDatagram> datagrams) const;
    // The datagram that waits, without waiting; nullopt when none does.
    std::optional<Datagram> receive();
    // The next datagram, sleeping until one comes; nullopt once stopWaiting() was called.
    std::optional<Datagram> receiveWaiting();
    // The datagrams that wait, up to MaxReadAtOnce, read with one call and without waiting;
    // empty when none does. Valid until the socket's next receive.
    std::span<const Datagram> receiveSeveral();
    // As receiveSeveral(), sleeping at most about `wait` (the system counts it in its clock ticks)
    // for the first to come; empty when none came. One call while a datagram comes in time.
    std::span<const Datagram> receiveSeveralWithin(std::chrono::microseconds wait);
    // As many as a multi-screen send's controllers answer at once, as a rule.
    static constexpr int MaxReadAtOnce = 32;
    // Wakes the thread in receiveWaiting() for good: the socket receives nothing more.
    void stopWaiting();

private:
    void close();
    std::optional<Datagram> receive(int flags);
    std::span<const Datagram> receiveSeveral(int flags);

    int m_descriptor = -1;
    std::uint16_t m_port = 0;
    std::unique_ptr<QSocketNotifier> m_readable;
    QByteArray m_buffer; // what one read takes in
    // What a read of several takes in: room for the longest datagram in each place, made at the
    // first such read. The system writes only the bytes that came, so the memory of a place's
    // unused room is never touched.
    QByteArray m_places;
    std::array<Datagram, MaxReadAtOnce> m_read;
    std::atomic<bool> m_stopped{false};
    std::chrono::microseconds m_receiveWait{0}; // the socket's receive time-out; 0: none
};
