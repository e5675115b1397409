#include "protocol/command_frame.h"

#include "protocol/frame_bytes.h"
#include "protocol/sequence_number.h"

namespace {

constexpr char FrameEnd = char(0xAA);
constexpr int SequencedBodyFixedBytes = 9; // W0, code, W1, W2, payload length
constexpr int SequencedFrameOverhead = 11; // "LX", length, 0x0C, 0x00, sequence, checksum, end
constexpr int MaxFieldValue = 0xFFFF;
constexpr int ZeroTailChecksumOffset = 9;
constexpr int ZeroTailHeaderBytes = 11; // "LX", code, W1, W2, payload length, checksum
constexpr int ZeroTailDigits = 16;

QByteArray makeZeroTailFrame(std::uint8_t code, std::uint16_t w1, std::uint16_t w2,
                             const QByteArray& payload)
{
    if (payload.size() > MaxFieldValue)
        return {};
    QByteArray frame;
    // The frame's whole size at once: a screen's transfer builds a thousand of them.
    frame.reserve(ZeroTailHeaderBytes + payload.size() + 1 + ZeroTailDigits);
    frame.append("LX");
    frame.append(char(code));
    appendBigEndian16(frame, w1);
    appendBigEndian16(frame, w2);
    appendBigEndian16(frame, std::uint16_t(payload.size()));
    appendBigEndian16(frame, 0); // the checksum, counted as zero while summing
    frame.append(payload);
    frame.append(FrameEnd);
    const std::uint16_t checksum = additiveChecksum16(frame);
    frame[ZeroTailChecksumOffset] = char(checksum >> 8);
    frame[ZeroTailChecksumOffset + 1] = char(checksum);
    frame.append(ZeroTailDigits, '0');
    return frame;
}

} // namespace

QByteArray MakeSequencedFrame(const QByteArray& body)
{
    if (body.size() < SequencedBodyFixedBytes ||
        body.size() + SequencedFrameOverhead > MaxFieldValue)
        return {};
    QByteArray frame("LX");
    appendBigEndian16(frame, std::uint16_t(body.size() + SequencedFrameOverhead));
    frame.append(char(0x0C));
    frame.append(char(0x00));
    appendBigEndian16(frame, NextSequenceNumber());
    frame.append(body);
    appendBigEndian16(frame, additiveChecksum16(frame));
    frame.append(FrameEnd);
    return frame;
}

QByteArray MakeCommandPacket(int dialect, std::uint8_t code, std::uint16_t w1, std::uint16_t w2,
                             std::uint16_t w0, const QByteArray& payload)
{
    if (isZeroTailDialect(dialect))
        return makeZeroTailFrame(code, w1, w2, payload);
    if (!isSequencedDialect(dialect))
        return {};
    QByteArray body;
    appendBigEndian16(body, w0);
    body.append(char(code));
    appendBigEndian16(body, w1);
    appendBigEndian16(body, w2);
    appendBigEndian16(body, std::uint16_t(payload.size()));
    body.append(payload);
    return MakeSequencedFrame(body); // empty when the payload is too long for the length field
}
