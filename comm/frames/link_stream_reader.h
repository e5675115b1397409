#pragma once

// Cuts link frames (link_frame.h) out of a byte stream (a serial line). Bytes that cannot begin a
// well-formed frame are skipped, so the reader finds the next frame after noise or a broken one,
// also after a header whose damaged length claims more bytes than follow it. Whatever arrives, each
// byte is looked at a bounded number of times: the reader keeps its place, remembers the headers it
// has seen behind a waiting one, and checks a frame's sum from running sums, so a device cannot
// make it read the same bytes again with every piece it sends. Beside the bytes it holds it keeps
// four bytes for each header it has seen behind a waiting one and a sum for every 32 bytes: a burst
// that keeps it waiting costs memory in step with the burst, and no more.

#include "comm/frames/link_frame.h"
#include "comm/frames/waiting_link_headers.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

class LinkStreamReader
{
public:
    void append(const QByteArray& bytes);
    // The next complete frame; nullopt when more bytes are needed.
    std::optional<LinkFrame> next();
    // Bytes skipped since the reader was made.
    qint64 skippedBytes() const { return m_skipped; }

private:
    // A header behind the start, as its offset in m_buffer: while the start waits, the buffer
    // holds less than two of the longest frames and the bytes of one read of the line.
    using HeaderOffset = WaitingLinkHeaders::Offset;

    qint64 bufferEnd() const { return m_base + m_buffer.size(); }
    qsizetype offsetOf(qint64 position) const { return qsizetype(position - m_base); }
    // Whether the header at `position` (LinkHeaderBytes of it received) can begin a frame.
    bool plausibleAt(qint64 position) const;
    // The stream position after the frame whose plausible header is at `position`.
    qint64 frameEndOf(qint64 position) const;
    // The bytes before m_buffer[offset] summed, from the running sums.
    std::uint16_t sumBefore(qsizetype offset);
    // Whether a whole well-formed frame lies at `position` (received up to frameEndOf).
    bool wholeAt(qint64 position);
    // Where the first whole well-formed frame after the start begins, if one does.
    std::optional<qint64> wholeFrameAfterStart();
    void keepWhole(HeaderOffset offset);
    void skipTo(qint64 position);
    // Drops the bytes before the start once they are at least as many as those after it.
    void compact();

    QByteArray m_buffer;
    // m_strideSums[i]: the bytes before m_buffer[i * SumStride] summed modulo 65536, so that the
    // sum of any run is the difference of two entries and fewer than SumStride bytes at each end;
    // kept only as far as a frame needed them.
    static constexpr qsizetype SumStride = 32;
    std::vector<std::uint16_t> m_strideSums{0};
    qint64 m_base = 0;    // the stream position of m_buffer[0]
    qint64 m_start = 0;   // where the next frame may begin
    qint64 m_scanned = 0; // positions before it were looked at as later frame starts
    // Plausible headers behind the start whose frame has not arrived whole yet, and those whose
    // frame has, a heap with the first on top.
    WaitingLinkHeaders m_waiting;
    std::vector<HeaderOffset> m_whole;
    qint64 m_skipped = 0;
};
