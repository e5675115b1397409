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

#include "comm/frames/wire_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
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

// The byte that ends every link frame.
constexpr char LinkFrameEndByte = char(0xAA);

// Whether the header at `offset` of `bytes` (at least LinkHeaderBytes from there) can begin a
// frame: its fixed bytes, type and dialect are ones a link frame has.
bool plausibleLinkHeader(QByteArrayView bytes, qsizetype offset = 0);

// The offset after the frame whose header is at `offset` of `bytes`, as its length field says.
inline qsizetype linkFrameEnd(QByteArrayView bytes, qsizetype offset)
{
    return offset + readBigEndian16(bytes, offset + 2) + LinkOverheadBytes;
}
