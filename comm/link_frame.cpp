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

// Whether the header at the start of `bytes` (at least LinkHeaderBytes) can begin a frame.
bool plausibleHeader(const QByteArray& bytes)
{
    return bytes[0] == 'L' && bytes[1] == 'X' && bytes[4] == LinkMarker &&
           knownType(std::uint8_t(bytes[5])) && std::uint8_t(bytes[10]) <= MaxDialect &&
           bytes[11] == 0;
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
        if (plausibleHeader(m_buffer)) {
            const int frameBytes = readBigEndian16(m_buffer, 2) + LinkOverheadBytes;
            if (m_buffer.size() < frameBytes)
                return std::nullopt;
            if (std::optional<LinkFrame> frame = decodeLinkFrame(m_buffer.first(frameBytes))) {
                m_buffer.remove(0, frameBytes);
                return frame;
            }
        }
        m_buffer.remove(0, 1);
        ++m_skipped;
    }
    return std::nullopt;
}
