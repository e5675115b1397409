#include "comm/frames/link_stream_reader.h"

#include "comm/frames/wire_bytes.h"
#include "protocol/frame_bytes.h"

#include <algorithm>
#include <functional>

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
    return plausibleLinkHeader(m_buffer, offsetOf(position));
}

qint64 LinkStreamReader::frameEndOf(qint64 position) const
{
    return m_base + linkFrameEnd(m_buffer, offsetOf(position));
}

std::uint16_t LinkStreamReader::sumBefore(qsizetype offset)
{
    // Each byte is added into a stride's sum once; bytes no frame asked about yet are never added.
    const char* bytes = m_buffer.constData();
    const auto stride = std::size_t(offset / SumStride);
    while (m_strideSums.size() <= stride) {
        const qsizetype from = qsizetype(m_strideSums.size() - 1) * SumStride;
        m_strideSums.push_back(std::uint16_t(
            m_strideSums.back() + additiveChecksum16(QByteArrayView(bytes + from, SumStride))));
    }
    const qsizetype from = qsizetype(stride) * SumStride;
    return std::uint16_t(m_strideSums[stride] +
                         additiveChecksum16(QByteArrayView(bytes + from, offset - from)));
}

bool LinkStreamReader::wholeAt(qint64 position)
{
    const qsizetype checksumOffset = offsetOf(frameEndOf(position)) - 3;
    if (m_buffer[checksumOffset + 2] != LinkFrameEndByte)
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
            if (frameEndOf(at) > bufferEnd())
                m_waiting.keep(m_buffer, HeaderOffset(nextL));
            else if (wholeAt(at))
                keepWhole(HeaderOffset(nextL));
        }
        ++at;
    }
    m_scanned = std::max(at, lastHeader + 1);
    // Frames that have arrived whole since: each header is decided once.
    while (const std::optional<HeaderOffset> arrived = m_waiting.takeArrived(m_buffer)) {
        if (m_base + *arrived > m_start && wholeAt(m_base + *arrived))
            keepWhole(*arrived);
    }
    while (!m_whole.empty() && m_base + m_whole.front() <= m_start) {
        std::pop_heap(m_whole.begin(), m_whole.end(), std::greater<>());
        m_whole.pop_back();
    }
    if (m_whole.empty())
        return std::nullopt;
    return m_base + m_whole.front();
}

void LinkStreamReader::keepWhole(HeaderOffset offset)
{
    m_whole.push_back(offset);
    std::push_heap(m_whole.begin(), m_whole.end(), std::greater<>());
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
    // Only differences of sums count, so the sums start again from the new first byte.
    m_strideSums.assign(1, 0);
    m_base = m_start;
    // The headers behind the start move with its bytes.
    m_waiting.dropFront(m_buffer, HeaderOffset(consumed));
    std::erase_if(m_whole, [consumed](HeaderOffset header) { return header <= consumed; });
    for (HeaderOffset& header : m_whole)
        header -= HeaderOffset(consumed);
    std::make_heap(m_whole.begin(), m_whole.end(), std::greater<>());
}
