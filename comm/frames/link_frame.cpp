#include "comm/frames/link_frame.h"

#include "comm/frames/wire_bytes.h"
#include "protocol/frame_bytes.h"

#include <QRandomGenerator>

#include <array>
#include <sys/random.h>
#include <utility>

namespace {

constexpr char LinkMarker = 0x4C;
constexpr char LinkFrameEnd = char(0xAA);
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

// Whether the header at `offset` of `bytes` (at least LinkHeaderBytes from there) can begin a
// frame.
bool plausibleHeader(QByteArrayView bytes, qsizetype offset = 0)
{
    const char* header = bytes.constData() + offset;
    return header[0] == 'L' && header[1] == 'X' && header[4] == LinkMarker &&
           knownType(std::uint8_t(header[5])) && std::uint8_t(header[10]) <= MaxDialect &&
           header[11] == 0;
}

// The size of the frame whose plausible header is at `offset`.
qsizetype claimedFrameBytes(QByteArrayView bytes, qsizetype offset)
{
    return readBigEndian16(bytes, offset + 2) + LinkOverheadBytes;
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
    *putBigEndian16(envelope.tail.data(), checksum) = LinkFrameEnd;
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
    if (bytes.size() < LinkOverheadBytes || !plausibleHeader(bytes))
        return false;
    const int contentBytes = readBigEndian16(bytes, 2);
    if (bytes.size() != contentBytes + LinkOverheadBytes)
        return false;
    const int checksumOffset = LinkHeaderBytes + contentBytes;
    if (bytes[checksumOffset + 2] != LinkFrameEnd ||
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

void LinkStreamReader::append(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

std::optional<LinkFrame> LinkStreamReader::next()
{
    while (bufferEnd() - m_start >= LinkHeaderBytes) {
        const qint64 at = m_start;
        if (plausibleAt(at)) {
            const qint64 frameEnd = frameEndOf(at);
            if (frameEnd > bufferEnd()) {
                // Room for the whole frame at once, rather than growing with every piece.
                m_buffer.reserve(offsetOf(frameEnd));
                // A damaged length can claim more than will ever come: a whole frame behind the
                // header means this one is broken; otherwise the rest is still on its way.
                const std::optional<qint64> whole = wholeFrameAfterStart();
                if (!whole)
                    break;
                skipTo(*whole);
                continue;
            }
            if (wholeAt(at)) {
                std::optional<LinkFrame> frame = decodeLinkFrame(
                    QByteArrayView(m_buffer).sliced(offsetOf(at), qsizetype(frameEnd - at)));
                m_start = frameEnd;
                compact();
                return frame;
            }
        }
        // On to the next byte that could begin a frame.
        const qsizetype nextL = m_buffer.indexOf('L', offsetOf(at) + 1);
        skipTo(nextL < 0 ? bufferEnd() : m_base + nextL);
    }
    compact();
    return std::nullopt;
}

bool LinkStreamReader::plausibleAt(qint64 position) const
{
    return plausibleHeader(m_buffer, offsetOf(position));
}

qint64 LinkStreamReader::frameEndOf(qint64 position) const
{
    return position + claimedFrameBytes(m_buffer, offsetOf(position));
}

std::uint16_t LinkStreamReader::sumBefore(qsizetype offset)
{
    // Each byte is added once; bytes no frame asked about yet are never added.
    const char* bytes = m_buffer.constData();
    std::uint16_t sum = m_sums.back();
    for (auto at = qsizetype(m_sums.size()) - 1; at < offset; ++at) {
        sum = std::uint16_t(sum + std::uint8_t(bytes[at]));
        m_sums.push_back(sum);
    }
    return m_sums[std::size_t(offset)];
}

bool LinkStreamReader::wholeAt(qint64 position)
{
    const qsizetype checksumOffset = offsetOf(frameEndOf(position)) - 3;
    if (m_buffer[checksumOffset + 2] != LinkFrameEnd)
        return false;
    const auto summed = std::uint16_t(sumBefore(checksumOffset) - sumBefore(offsetOf(position)));
    return readBigEndian16(m_buffer, checksumOffset) == summed;
}

std::optional<qint64> LinkStreamReader::wholeFrameAfterStart()
{
    // Headers not looked at yet: each position once, whatever the start is then.
    const qint64 lastHeader = bufferEnd() - LinkHeaderBytes;
    qint64 at = std::max(m_scanned, m_start + 1);
    while (at <= lastHeader) {
        const qsizetype nextL = m_buffer.indexOf('L', offsetOf(at));
        if (nextL < 0 || m_base + nextL > lastHeader)
            break;
        at = m_base + nextL;
        if (plausibleAt(at)) {
            const qint64 frameEnd = frameEndOf(at);
            if (frameEnd > bufferEnd())
                m_waiting.push(Waiting{frameEnd, at});
            else if (wholeAt(at))
                m_whole.push(at);
        }
        ++at;
    }
    m_scanned = std::max(at, lastHeader + 1);
    // Frames that have arrived whole since: each header is decided once.
    while (!m_waiting.empty() && m_waiting.top().end <= bufferEnd()) {
        const qint64 waiting = m_waiting.top().at;
        m_waiting.pop();
        if (waiting > m_start && wholeAt(waiting))
            m_whole.push(waiting);
    }
    while (!m_whole.empty() && m_whole.top() <= m_start)
        m_whole.pop();
    return m_whole.empty() ? std::nullopt : std::optional<qint64>(m_whole.top());
}

void LinkStreamReader::skipTo(qint64 position)
{
    m_skipped += position - m_start;
    m_start = position;
}

void LinkStreamReader::compact()
{
    const qsizetype consumed = offsetOf(m_start);
    if (consumed == 0 || consumed < m_buffer.size() - consumed)
        return;
    m_buffer.remove(0, consumed);
    // Only differences of sums count, so the sums go on from any value.
    if (qsizetype(m_sums.size()) > consumed)
        m_sums.erase(m_sums.begin(), m_sums.begin() + consumed);
    else
        m_sums.assign(1, 0);
    m_base = m_start;
}
