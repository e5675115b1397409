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
                             QByteArrayView payload)
{
    if (payload.size() > MaxFieldValue)
        return {};
    // Written in place, at its whole size: a screen's transfer builds a thousand of them.
    QByteArray frame(ZeroTailHeaderBytes + payload.size() + 1 + ZeroTailDigits, Qt::Uninitialized);
    char* out = frame.data();
    *out++ = 'L';
    *out++ = 'X';
    *out++ = char(code);
    out = putBigEndian16(out, w1);
    out = putBigEndian16(out, w2);
    out = putBigEndian16(out, std::uint16_t(payload.size()));
    out = putBigEndian16(out, 0); // the checksum, counted as zero while summing
    out = putBytes(out, payload);
    *out++ = FrameEnd;
    const std::uint16_t checksum = additiveChecksum16(QByteArrayView(frame.constData(), out));
    putBigEndian16(frame.data() + ZeroTailChecksumOffset, checksum);
    std::memset(out, '0', ZeroTailDigits);
    return frame;
}

// A sequenced frame around a body of `bodyBytes` that `writeBody` puts at the place it is given
// (returning the place after it); empty when the frame is too long for its length field.
template<typename WriteBody>
QByteArray sequencedFrame(qsizetype bodyBytes, WriteBody writeBody)
{
    if (bodyBytes < SequencedBodyFixedBytes || bodyBytes + SequencedFrameOverhead > MaxFieldValue)
        return {};
    QByteArray frame(bodyBytes + SequencedFrameOverhead, Qt::Uninitialized);
    char* out = frame.data();
    *out++ = 'L';
    *out++ = 'X';
    out = putBigEndian16(out, std::uint16_t(bodyBytes + SequencedFrameOverhead));
    *out++ = char(0x0C);
    *out++ = char(0x00);
    out = putBigEndian16(out, NextSequenceNumber());
    out = writeBody(out);
    out = putBigEndian16(out, additiveChecksum16(QByteArrayView(frame.constData(), out)));
    *out = FrameEnd;
    return frame;
}

} // namespace

QByteArray MakeSequencedFrame(const QByteArray& body)
{
    return sequencedFrame(body.size(), [&](char* out) { return putBytes(out, body); });
}

QByteArray MakeCommandPacket(int dialect, std::uint8_t code, std::uint16_t w1, std::uint16_t w2,
                             std::uint16_t w0, QByteArrayView payload)
{
    if (isZeroTailDialect(dialect))
        return makeZeroTailFrame(code, w1, w2, payload);
    if (!isSequencedDialect(dialect))
        return {};
    // The body: W0, code, W1, W2, the payload's length and the payload; a payload too long for
    // the length field makes no frame.
    return sequencedFrame(SequencedBodyFixedBytes + payload.size(), [&](char* out) {
        out = putBigEndian16(out, w0);
        *out++ = char(code);
        out = putBigEndian16(out, w1);
        out = putBigEndian16(out, w2);
        out = putBigEndian16(out, std::uint16_t(payload.size()));
        return putBytes(out, payload);
    });
}
