#pragma once

// Link frames: the envelope around everything the library and a controller exchange, one per
// datagram and one after the other on a serial line. It carries a command frame (request), a
// reply frame (reply), or a controller description (search, search answer), and numbers each
// request so that a controller can tell a resent request from a new one. Layout (big-endian):
//   0  2  "LX"
//   2  2  content length n
//   4  1  0x4C, the link marker (a command frame has 0x0C here, or its command code)
//   5  1  type (LinkType)
//   6  4  link sequence number: a reply repeats its request's number
//  10  1  dialect of the carried frame, 0..3
//  11  1  0
//  12  n  content
//  12+n 2 checksum: sum of bytes 0 .. 11+n modulo 65536
//  14+n 1 0xAA

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

enum class LinkType : std::uint8_t {
    Request = 0x01,      // content: one command frame
    Search = 0x02,       // content: empty; every controller of the dialect's medium answers
    Reply = 0x81,        // content: the reply frame to the request of the same number
    SearchAnswer = 0x82, // content: the answering controller's description
};

struct LinkFrame
{
    LinkType type = LinkType::Request;
    std::uint32_t sequence = 0;
    std::uint8_t dialect = 0;
    QByteArray content;
};

constexpr int LinkHeaderBytes = 12;
constexpr int LinkTrailerBytes = 3;
constexpr int LinkOverheadBytes = LinkHeaderBytes + LinkTrailerBytes;
constexpr int MaxLinkContentBytes = 0xFFFF;

// A link frame around content it shares rather than copies: the frame's own bytes before and
// after the content. The library keeps each request it sends this way, and its socket gathers the
// three pieces into one datagram, so that a transfer's frames are neither copied nor allocated
// again on their way out.
struct LinkEnvelope
{
    std::array<char, LinkHeaderBytes> head{};
    QByteArray content;
    std::array<char, LinkTrailerBytes> tail{}; // checksum, end byte

    qsizetype size() const { return LinkOverheadBytes + content.size(); }
};

// A link sequence number for a new request or search, from the system's cryptographic
// generator: another host that saw earlier numbers cannot tell the next one, and so cannot
// answer a request it did not see. Drawn a few dozen at a time per thread: one request to the
// generator costs about as much as the rest of a frame's sending.
std::uint32_t unpredictableLinkSequence();

// The frame's bytes; empty when the content is longer than MaxLinkContentBytes.
QByteArray encodeLinkFrame(const LinkFrame& frame);
// encodeLinkFrame() over `bytes`, in the memory `bytes` holds already where nobody else shares it.
void encodeLinkFrameInto(const LinkFrame& frame, QByteArray& bytes);
// The frame in its envelope, with the same bytes as encodeLinkFrame(); nullopt when the content is
// longer than MaxLinkContentBytes.
std::optional<LinkEnvelope> envelopeLinkFrame(const LinkFrame& frame);

// Exactly one well-formed link frame; nullopt for anything else (short, long, wrong marker,
// unknown type, dialect above 3, wrong checksum or end byte).
std::optional<LinkFrame> decodeLinkFrame(QByteArrayView bytes);
std::optional<LinkFrame> decodeLinkFrame(const QByteArray& bytes);
// decodeLinkFrame() into `frame`, its content written over the memory `frame` holds already where
// nobody else shares it, so that a reader of one frame after another allocates nothing; false for
// what decodeLinkFrame() refuses, and `frame` is then unspecified.
bool decodeLinkFrameInto(QByteArrayView bytes, LinkFrame& frame);

// Cuts link frames out of a byte stream (a serial line). Bytes that cannot begin a well-formed
// frame are skipped, so the reader finds the next frame after noise or a broken one, also after a
// header whose damaged length claims more bytes than follow it. Whatever arrives, each byte is
// looked at a bounded number of times: the reader keeps its place, remembers the headers it has
// seen behind a waiting one, and checks a frame's sum from running sums, so a device cannot make
// it read the same bytes again with every piece it sends.
class LinkStreamReader
{
public:
    void append(const QByteArray& bytes);
    // The next complete frame; nullopt when more bytes are needed.
    std::optional<LinkFrame> next();
    // Bytes skipped since the reader was made.
    qint64 skippedBytes() const { return m_skipped; }

private:
    // A plausible header behind the start whose frame has not arrived whole yet.
    struct Waiting
    {
        qint64 end = 0; // the stream position after its last byte
        qint64 at = 0;
        auto operator<=>(const Waiting&) const = default;
    };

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
    void skipTo(qint64 position);
    // Drops the bytes before the start once they are at least as many as those after it.
    void compact();

    QByteArray m_buffer;
    // m_sums[i]: the bytes before m_buffer[i] summed modulo 65536, so that the sum of any run is
    // the difference of two entries; kept only as far as a frame needed them.
    std::vector<std::uint16_t> m_sums{0};
    qint64 m_base = 0;    // the stream position of m_buffer[0]
    qint64 m_start = 0;   // where the next frame may begin
    qint64 m_scanned = 0; // positions before it were looked at as later frame starts
    std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> m_waiting; // by end
    std::priority_queue<qint64, std::vector<qint64>, std::greater<>> m_whole;
    qint64 m_skipped = 0;
};
