#include "comm/link_frame.h"

#include "comm/wire_bytes.h"
#include "protocol/frame_bytes.h"

namespace {

constexpr char LinkMarker = 0x4C;
constexpr char FrameEnd = char(0xAA);
constexpr int MaxDialect = 3;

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
bool plausibleHeader(const QByteArray& bytes, qsizetype offset = 0)
{
    const char* header = bytes.constData() + offset;
    return header[0] == 'L' && header[1] == 'X' && header[4] == LinkMarker &&
           knownType(std::uint8_t(header[5])) && std::uint8_t(header[10]) <= MaxDialect &&
           header[11] == 0;
}

// The size of the frame whose plausible header is at `offset`.
qsizetype claimedFrameBytes(const QByteArray& bytes, qsizetype offset)
{
    return readBigEndian16(bytes, offset + 2) + LinkOverheadBytes;
}

} // namespace

QByteArray encodeLinkFrame(const LinkFrame& frame)
{
    if (frame.content.size() > MaxLinkContentBytes)
        return {};
    QByteArray bytes("LX");
    bytes.reserve(frame.content.size() + LinkOverheadBytes);
    appendBigEndian16(bytes, std::uint16_t(frame.content.size()));
    bytes.append(LinkMarker);
    bytes.append(char(frame.type));
    appendBigEndian32(bytes, frame.sequence);
    bytes.append(char(frame.dialect));
    bytes.append(char(0));
    bytes.append(frame.content);
    appendBigEndian16(bytes, additiveChecksum16(bytes));
    bytes.append(FrameEnd);
    return bytes;
}

std::optional<LinkFrame> decodeLinkFrame(const QByteArray& bytes)
{
    if (bytes.size() < LinkOverheadBytes || !plausibleHeader(bytes))
        return std::nullopt;
    const int contentBytes = readBigEndian16(bytes, 2);
    if (bytes.size() != contentBytes + LinkOverheadBytes)
        return std::nullopt;
    const int checksumOffset = LinkHeaderBytes + contentBytes;
    if (bytes[checksumOffset + 2] != FrameEnd ||
        readBigEndian16(bytes, checksumOffset) != additiveChecksum16(bytes.first(checksumOffset)))
        return std::nullopt;
    LinkFrame frame;
    frame.type = LinkType(std::uint8_t(bytes[5]));
    frame.sequence = readBigEndian32(bytes, 6);
    frame.dialect = std::uint8_t(bytes[10]);
    frame.content = bytes.mid(LinkHeaderBytes, contentBytes);
    return frame;
}

void LinkStreamReader::append(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

std::optional<LinkFrame> LinkStreamReader::next()
{
    while (m_buffer.size() >= LinkHeaderBytes) {
        // On to the next byte that could begin a frame, unless one begins here.
        qsizetype skip = m_buffer.indexOf('L', 1);
        if (plausibleHeader(m_buffer)) {
            const qsizetype frameBytes = claimedFrameBytes(m_buffer, 0);
            if (m_buffer.size() < frameBytes) {
                // A damaged length can claim more than will ever come: a whole frame behind the
                // header means this one is broken; otherwise the rest is still on its way.
                skip = wholeFrameAfterStart();
                if (skip < 0)
                    return std::nullopt;
            } else if (std::optional<LinkFrame> frame =
                           decodeLinkFrame(m_buffer.first(frameBytes))) {
                m_buffer.remove(0, frameBytes);
                return frame;
            }
        }
        if (skip < 0)
            skip = m_buffer.size();
        m_buffer.remove(0, skip);
        m_skipped += skip;
    }
    return std::nullopt;
}

qsizetype LinkStreamReader::wholeFrameAfterStart() const
{
    for (qsizetype at = m_buffer.indexOf("LX", 1); at >= 0; at = m_buffer.indexOf("LX", at + 1)) {
        if (m_buffer.size() - at < LinkHeaderBytes)
            return -1;
        if (!plausibleHeader(m_buffer, at))
            continue;
        const qsizetype frameBytes = claimedFrameBytes(m_buffer, at);
        if (m_buffer.size() - at >= frameBytes && m_buffer[at + frameBytes - 1] == FrameEnd &&
            decodeLinkFrame(m_buffer.sliced(at, frameBytes)))
            return at;
    }
    return -1;
}
