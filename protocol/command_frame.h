#pragma once

// Command frames: every request to a controller card is one frame around a command code, three
// 16-bit parameter words and a payload. The dialect of the connection chooses the layout:
//   0 serial port, 2 Wi-Fi: the sequenced frame, n + 20 bytes
//       "LX", total length (2), 0x0C, 0x00, sequence number (2), W0 (2), code, W1 (2), W2 (2),
//       n (2), payload, checksum (2) of every byte before it, 0xAA
//   1 network to the screen's own address, 3 Ethernet: the frame with a zero tail, n + 28 bytes
//       "LX", code, W1 (2), W2 (2), n (2), checksum (2), payload, 0xAA, sixteen "0" characters;
//       the checksum sums bytes 0 to 11 + n with its own two bytes counted as zero
// Multi-byte fields are big-endian; checksums are byte sums modulo 65536.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The dialects of a connection.
constexpr int DialectSerial = 0;
constexpr int DialectScreenAddress = 1;
constexpr int DialectWifi = 2;
constexpr int DialectEthernet = 3;

// True for dialects 0 and 2 (sequenced frame), false for every other value.
constexpr bool isSequencedDialect(int dialect)
{
    return dialect == DialectSerial || dialect == DialectWifi;
}

// True for dialects 1 and 3 (frame with a zero tail), false for every other value.
constexpr bool isZeroTailDialect(int dialect)
{
    return dialect == DialectScreenAddress || dialect == DialectEthernet;
}

// One frame of `dialect` around `code`, the words and `payload`. `w0` goes only into the sequenced
// frame; dialects 1 and 3 ignore it. The sequenced frame takes the next sequence number
// (sequence_number.h). Returns an empty byte string, never a partial frame, for a dialect outside
// 0..3 and for a payload too long for the frame's 16-bit length fields (more than 65515 bytes in
// dialects 0 and 2, more than 65535 in dialects 1 and 3).
QByteArray MakeCommandPacket(int dialect, std::uint8_t code, std::uint16_t w1, std::uint16_t w2,
                             std::uint16_t w0, QByteArrayView payload);

// The sequenced frame around `body`, which is W0, code, W1, W2, payload length and payload as
// MakeCommandPacket lays them out: "LX", body length + 11, 0x0C, 0x00, the next sequence number,
// the body, the checksum and 0xAA. Empty when the body is shorter than its 9 fixed bytes or the
// frame would not fit its 16-bit length field.
QByteArray MakeSequencedFrame(const QByteArray& body);
