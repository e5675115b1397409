#include "comm/frames/frame_reader.h"

#include "comm/frames/wire_bytes.h"
#include "protocol/command_frame.h"
#include "protocol/frame_bytes.h"

namespace {

constexpr char FrameEnd = char(0xAA);
constexpr int SequencedOverhead = 20;
constexpr int ZeroTailOverhead = 28;
constexpr int ZeroTailChecksumOffset = 9;
constexpr int ZeroTailDigits = 16;
constexpr char ZeroTailText[] = "0000000000000000";
constexpr int MaxSequenceNumber = 32768;

// The first `count` bytes of `frame` summed, read where they lie.
std::uint16_t sumOfFirst(const QByteArray& frame, qsizetype count)
{
    return additiveChecksum16(QByteArrayView(frame).first(count));
}

// The fault, or None with every field of `fields` written.
FrameFault readSequencedFrame(const QByteArray& frame, FrameFields& fields)
{
    if (frame.size() < SequencedOverhead)
        return FrameFault::Short;
    if (!frame.startsWith("LX") || frame[4] != 0x0C || frame[5] != 0)
        return FrameFault::Magic;
    const int payloadBytes = readBigEndian16(frame, 15);
    if (readBigEndian16(frame, 2) != frame.size() ||
        payloadBytes + SequencedOverhead != frame.size())
        return FrameFault::Length;
    const int checksumOffset = 17 + payloadBytes;
    if (readBigEndian16(frame, checksumOffset) != sumOfFirst(frame, checksumOffset))
        return FrameFault::Checksum;
    if (frame[checksumOffset + 2] != FrameEnd)
        return FrameFault::EndByte;
    const std::uint16_t sequence = readBigEndian16(frame, 6);
    if (sequence < 1 || sequence > MaxSequenceNumber)
        return FrameFault::Sequence;
    fields.sequence = sequence;
    fields.w0 = readBigEndian16(frame, 8);
    fields.code = std::uint8_t(frame[10]);
    fields.w1 = readBigEndian16(frame, 11);
    fields.w2 = readBigEndian16(frame, 13);
    overwriteBytes(fields.payload, QByteArrayView(frame).sliced(17, payloadBytes));
    return FrameFault::None;
}

FrameFault readZeroTailFrame(const QByteArray& frame, FrameFields& fields)
{
    if (frame.size() < ZeroTailOverhead)
        return FrameFault::Short;
    if (!frame.startsWith("LX"))
        return FrameFault::Magic;
    const int payloadBytes = readBigEndian16(frame, 7);
    if (payloadBytes + ZeroTailOverhead != frame.size())
        return FrameFault::Length;
    const int endOffset = 11 + payloadBytes;
    // The checksum covers the frame up to its end byte, counting its own two bytes as 0.
    const std::uint16_t checksum = readBigEndian16(frame, ZeroTailChecksumOffset);
    const auto ownBytes = std::uint16_t(std::uint8_t(frame[ZeroTailChecksumOffset]) +
                                        std::uint8_t(frame[ZeroTailChecksumOffset + 1]));
    if (checksum != std::uint16_t(sumOfFirst(frame, endOffset + 1) - ownBytes))
        return FrameFault::Checksum;
    if (frame[endOffset] != FrameEnd)
        return FrameFault::EndByte;
    const QByteArrayView tail = QByteArrayView(frame).sliced(endOffset + 1);
    if (tail != QByteArrayView(ZeroTailText, ZeroTailDigits))
        return FrameFault::Tail;
    fields.sequence = 0;
    fields.w0 = 0;
    fields.code = std::uint8_t(frame[2]);
    fields.w1 = readBigEndian16(frame, 3);
    fields.w2 = readBigEndian16(frame, 5);
    overwriteBytes(fields.payload, QByteArrayView(frame).sliced(11, payloadBytes));
    return FrameFault::None;
}

} // namespace

void readFrameInto(int dialect, const QByteArray& frame, FrameReading& reading)
{
    if (isSequencedDialect(dialect))
        reading.fault = readSequencedFrame(frame, reading.fields);
    else if (isZeroTailDialect(dialect))
        reading.fault = readZeroTailFrame(frame, reading.fields);
    else
        reading.fault = FrameFault::NoDialect;
}

FrameReading readFrame(int dialect, const QByteArray& frame)
{
    FrameReading reading;
    readFrameInto(dialect, frame, reading);
    return reading;
}

int peekFrameCode(int dialect, const QByteArray& frame)
{
    if (!isSequencedDialect(dialect) && !isZeroTailDialect(dialect))
        return -1;
    const int offset = isSequencedDialect(dialect) ? 10 : 2;
    return frame.size() > offset ? std::uint8_t(frame[offset]) : -1;
}

std::optional<FrameFields> peekFrameFields(int dialect, const QByteArray& frame)
{
    FrameFields fields;
    if (isSequencedDialect(dialect) && frame.size() >= SequencedOverhead) {
        fields.sequence = readBigEndian16(frame, 6);
        fields.w0 = readBigEndian16(frame, 8);
        fields.code = std::uint8_t(frame[10]);
        fields.w1 = readBigEndian16(frame, 11);
        fields.w2 = readBigEndian16(frame, 13);
        return fields;
    }
    if (isZeroTailDialect(dialect) && frame.size() >= ZeroTailOverhead) {
        fields.code = std::uint8_t(frame[2]);
        fields.w1 = readBigEndian16(frame, 3);
        fields.w2 = readBigEndian16(frame, 5);
        return fields;
    }
    return std::nullopt;
}

std::optional<ReplyEcho> expectedEcho(int dialect, const QByteArray& request)
{
    const std::optional<FrameFields> fields = peekFrameFields(dialect, request);
    if (!fields)
        return std::nullopt;
    ReplyEcho echo;
    echo.code = fields->code;
    if (isSequencedDialect(dialect)) {
        echo.w2 = fields->w1;
        echo.w0 = fields->w0;
    } else {
        echo.w2 = fields->w2;
    }
    return echo;
}

bool echoes(const ReplyEcho& echo, const FrameFields& reply)
{
    return reply.code == echo.code && reply.w2 == echo.w2 && (!echo.w0 || reply.w0 == *echo.w0);
}

QByteArray makeFrame(int dialect, const FrameFields& fields)
{
    QByteArray frame =
        MakeCommandPacket(dialect, fields.code, fields.w1, fields.w2, fields.w0, fields.payload);
    if (frame.isEmpty() || !isSequencedDialect(dialect))
        return frame;
    // The builder numbers the frame itself; a controller answers with the request's number.
    frame[6] = char(fields.sequence >> 8);
    frame[7] = char(fields.sequence);
    const qsizetype checksumOffset = frame.size() - 3;
    const std::uint16_t checksum = sumOfFirst(frame, checksumOffset);
    frame[checksumOffset] = char(checksum >> 8);
    frame[checksumOffset + 1] = char(checksum);
    return frame;
}

QByteArray makeReplyFrame(int dialect, const FrameFields& request, std::uint16_t result,
                          const QByteArray& payload)
{
    FrameFields reply;
    reply.code = request.code;
    reply.sequence = request.sequence;
    reply.w0 = request.w0;
    reply.w1 = result;
    reply.w2 = isSequencedDialect(dialect) ? request.w1 : request.w2;
    reply.payload = payload;
    return makeFrame(dialect, reply);
}
