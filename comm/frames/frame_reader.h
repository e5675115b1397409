#pragma once

// Reading command frames back, and the reply frames that controllers answer with. A reply frame
// has the layout of a command frame of the request's dialect (command_frame.h):
//   code  the answered command code (the message's kind)
//   W1    the controller's result code
//   W2    dialects 1/3: the request's W2; dialects 0/2: the request's W1 (the block number)
//   W0    dialects 0/2: the request's W0 (the transfer identifier)
//   sequence number: dialects 0/2, the request's
//   payload: the data read back, else empty

#include <QByteArray>

#include <cstdint>
#include <optional>

struct FrameFields
{
    std::uint8_t code = 0;
    std::uint16_t sequence = 0; // dialects 0 and 2 only
    std::uint16_t w0 = 0;       // dialects 0 and 2 only
    std::uint16_t w1 = 0;
    std::uint16_t w2 = 0;
    QByteArray payload;
};

// What is wrong with a frame, in the order the checks run.
enum class FrameFault {
    None,
    NoDialect, // the dialect is not 0..3
    Short,     // shorter than the frame's fixed bytes
    Magic,     // not "LX", or 0x0C 0x00 missing in a sequenced frame
    Length,    // the length fields disagree with the frame's size
    Checksum,  // the checksum does not match
    EndByte,   // 0xAA missing
    Tail,      // the sixteen "0" characters missing
    Sequence,  // a sequenced frame's number outside 1..32768
};

struct FrameReading
{
    FrameFault fault = FrameFault::None;
    FrameFields fields; // valid when fault is None
};

// Every field of a frame of `dialect`, after checking every fixed byte, length and checksum.
FrameReading readFrame(int dialect, const QByteArray& frame);
// readFrame() into `reading`, the payload written over the memory `reading` holds already where
// nobody else shares it, so that a reader of one frame after another allocates nothing; the
// fields are unspecified after a fault.
void readFrameInto(int dialect, const QByteArray& frame, FrameReading& reading);

// The command code of a frame of `dialect` without checking it; -1 when it is too short.
int peekFrameCode(int dialect, const QByteArray& frame);

// The code, words and (dialects 0/2) sequence number at their places in a frame of `dialect`,
// without checking anything else, and without the payload; nullopt when the frame is shorter
// than its fixed bytes or the dialect is not 0..3.
std::optional<FrameFields> peekFrameFields(int dialect, const QByteArray& frame);

// What a controller's reply repeats of its request, and so what tells a reply to this request
// from any other frame: the command code, the word that numbers a transfer's block (the reply's
// W2) and, in dialects 0 and 2, the transfer identifier (W0).
struct ReplyEcho
{
    std::uint8_t code = 0;
    std::uint16_t w2 = 0;            // the request's W1 (dialects 0/2) or W2 (dialects 1/3)
    std::optional<std::uint16_t> w0; // dialects 0 and 2 only
};

// The echo that replies to `request`, a frame of `dialect`, carry; nullopt for a frame too
// short to be one.
std::optional<ReplyEcho> expectedEcho(int dialect, const QByteArray& request);
// Whether `reply` (a reply frame read in the request's dialect) repeats `echo`.
bool echoes(const ReplyEcho& echo, const FrameFields& reply);

// A frame of `dialect` with every field given, the sequence number included (dialects 0/2); the
// way a controller answers. Empty for a dialect outside 0..3 or a payload too long.
QByteArray makeFrame(int dialect, const FrameFields& fields);

// The reply frame of a controller to `request` (read from a frame of `dialect`): `result` and
// `payload` in the fields that carry them.
QByteArray makeReplyFrame(int dialect, const FrameFields& request, std::uint16_t result,
                          const QByteArray& payload = {});
