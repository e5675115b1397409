#include "comm/frames/link_frame.h"

#include "protocol/frame_bytes.h"

#include <QRandomGenerator>

#include <array>
#include <sys/random.h>
#include <utility>

namespace {

constexpr char LinkMarker = 0x4C;
constexpr int MaxDialect = 3;
constexpr std::size_t SequencesPerDraw = 64;

bool knownType(std::uint8_t type)
{
    switch (LinkType(type)) {
    case LinkType::Request:
    case LinkType::Search:
    case LinkType::Reply:
    case LinkType::SearchAnswer:
        return true;
    }
    return false;
}

// Fills `numbers` from the system's cryptographic generator: the kernel's where it answers at
// once, else Qt's (which may ask the processor for each number, a slow instruction on many).
void drawUnpredictable(std::array<std::uint32_t, SequencesPerDraw>& numbers)
{
    const std::size_t bytes = sizeof numbers;
    if (::getrandom(numbers.data(), bytes, GRND_NONBLOCK) != ssize_t(bytes))
        QRandomGenerator::system()->fillRange(numbers.data(), numbers.size());
}

} // namespace

bool plausibleLinkHeader(QByteArrayView bytes, qsizetype offset)
{
    const char* header = bytes.constData() + offset;
    return header[0] == 'L' && header[1] == 'X' && header[4] == LinkMarker &&
           knownType(std::uint8_t(header[5])) && std::uint8_t(header[10]) <= MaxDialect &&
           header[11] == 0;
}

std::uint32_t unpredictableLinkSequence()
{
    thread_local std::array<std::uint32_t, SequencesPerDraw> drawn{};
    thread_local std::size_t used = SequencesPerDraw;
    if (used == SequencesPerDraw) {
        drawUnpredictable(drawn);
        used = 0;
    }
    // Each number is handed out once and not kept.
    return std::exchange(drawn[used++], 0);
}

std::optional<LinkEnvelope> envelopeLinkFrame(const LinkFrame& frame)
{
    const qsizetype contentBytes = frame.content.size();
    if (contentBytes > MaxLinkContentBytes)
        return std::nullopt;
    LinkEnvelope envelope;
    envelope.content = frame.content;
    char* out = envelope.head.data();
    *out++ = 'L';
    *out++ = 'X';
    out = putBigEndian16(out, std::uint16_t(contentBytes));
    *out++ = LinkMarker;
    *out++ = char(frame.type);
    out = putBigEndian32(out, frame.sequence);
    *out++ = char(frame.dialect);
    *out = 0;
    // The sum wraps at 16 bits, so the head's and the content's sums add up to the whole's.
    const std::uint16_t checksum =
        std::uint16_t(additiveChecksum16(QByteArrayView(envelope.head.data(), LinkHeaderBytes)) +
                      additiveChecksum16(frame.content));
    *putBigEndian16(envelope.tail.data(), checksum) = LinkFrameEndByte;
    return envelope;
}

void encodeLinkFrameInto(const LinkFrame& frame, QByteArray& bytes)
{
    const std::optional<LinkEnvelope> envelope = envelopeLinkFrame(frame);
    bytes.resize(envelope ? envelope->size() : 0);
    if (!envelope)
        return;
    char* out = putBytes(bytes.data(), QByteArrayView(envelope->head.data(), LinkHeaderBytes));
    out = putBytes(out, envelope->content);
    putBytes(out, QByteArrayView(envelope->tail.data(), LinkTrailerBytes));
}

QByteArray encodeLinkFrame(const LinkFrame& frame)
{
    QByteArray bytes;
    encodeLinkFrameInto(frame, bytes);
    return bytes;
}

bool decodeLinkFrameInto(QByteArrayView bytes, LinkFrame& frame)
{
    if (bytes.size() < LinkOverheadBytes || !plausibleLinkHeader(bytes))
        return false;
    const int contentBytes = readBigEndian16(bytes, 2);
    if (bytes.size() != contentBytes + LinkOverheadBytes)
        return false;
    const int checksumOffset = LinkHeaderBytes + contentBytes;
    if (bytes[checksumOffset + 2] != LinkFrameEndByte ||
        readBigEndian16(bytes, checksumOffset) != additiveChecksum16(bytes.first(checksumOffset)))
        return false;
    frame.type = LinkType(std::uint8_t(bytes[5]));
    frame.sequence = readBigEndian32(bytes, 6);
    frame.dialect = std::uint8_t(bytes[10]);
    overwriteBytes(frame.content, bytes.sliced(LinkHeaderBytes, contentBytes));
    return true;
}

std::optional<LinkFrame> decodeLinkFrame(QByteArrayView bytes)
{
    LinkFrame frame;
    if (!decodeLinkFrameInto(bytes, frame))
        return std::nullopt;
    return frame;
}

std::optional<LinkFrame> decodeLinkFrame(const QByteArray& bytes)
{
    return decodeLinkFrame(QByteArrayView(bytes));
}
