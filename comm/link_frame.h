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

#include <cstdint>
#include <optional>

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
constexpr int LinkOverheadBytes = 15;
constexpr int MaxLinkContentBytes = 0xFFFF;

// The frame's bytes; empty when the content is longer than MaxLinkContentBytes.
QByteArray encodeLinkFrame(const LinkFrame& frame);

// Exactly one well-formed link frame; nullopt for anything else (short, long, wrong marker,
// unknown type, dialect above 3, wrong checksum or end byte).
std::optional<LinkFrame> decodeLinkFrame(const QByteArray& bytes);

// Cuts link frames out of a byte stream (a serial line). Bytes that cannot begin a well-formed
// frame are skipped, so the reader finds the next frame after noise or a broken one, also after a
// header whose damaged length claims more bytes than follow it.
class LinkStreamReader
{
public:
    void append(const QByteArray& bytes);
    // The next complete frame; nullopt when more bytes are needed.
    std::optional<LinkFrame> next();
    // Bytes skipped since the reader was made.
    qint64 skippedBytes() const { return m_skipped; }

private:
    // Where the first whole well-formed frame after the first byte begins; -1 when none does.
    qsizetype wholeFrameAfterStart() const;

    QByteArray m_buffer;
    qint64 m_skipped = 0;
};
