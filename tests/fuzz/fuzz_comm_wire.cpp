// libFuzzer target of the communication library's readers, on the paths a hostile host or device
// reaches: link frames (whole, read afresh and into a record read into before, and from a serial
// line cut anywhere), reply frames of every dialect (also into a record read into before)
// with the echoes that tie a reply to its request, and controller descriptions as search answers
// bring them, into a device list. None may crash; a frame that reads must write back to the same
// bytes; the serial reader must cut the stream exactly as a plain reader that looks at everything
// again does; a controller's honest reply must echo its request; a description that is taken must
// show as plain text and lie within the model table; the device list keeps to its room and finds
// each controller by the address it claims.

#include "comm/frames/controller_description.h"
#include "comm/frames/controller_limits.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"
#include "comm/frames/wire_bytes.h"
#include "comm/network/known_controllers.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr char FrameEnd = char(0xAA);

// The serial reader's rules, applied by looking at the whole buffer again after every piece: the
// reference the real reader must agree with, fast enough on the short inputs of fuzzing.
class PlainStreamReader
{
public:
    void append(const QByteArray& bytes) { m_buffer.append(bytes); }

    std::optional<LinkFrame> next()
    {
        while (m_buffer.size() >= LinkHeaderBytes) {
            qsizetype skip = m_buffer.indexOf('L', 1);
            if (plausible(0)) {
                const qsizetype frameBytes = claimed(0);
                if (m_buffer.size() < frameBytes) {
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

    qint64 skippedBytes() const { return m_skipped; }

private:
    bool plausible(qsizetype at) const
    {
        const char* header = m_buffer.constData() + at;
        const auto type = std::uint8_t(header[5]);
        return header[0] == 'L' && header[1] == 'X' && header[4] == 0x4C &&
               (type == 0x01 || type == 0x02 || type == 0x81 || type == 0x82) &&
               std::uint8_t(header[10]) <= 3 && header[11] == 0;
    }
    qsizetype claimed(qsizetype at) const
    {
        return readBigEndian16(m_buffer, at + 2) + LinkOverheadBytes;
    }
    qsizetype wholeFrameAfterStart() const
    {
        for (qsizetype at = m_buffer.indexOf("LX", 1); at >= 0;
             at = m_buffer.indexOf("LX", at + 1)) {
            if (m_buffer.size() - at < LinkHeaderBytes)
                return -1;
            if (!plausible(at))
                continue;
            const qsizetype frameBytes = claimed(at);
            if (m_buffer.size() - at >= frameBytes && m_buffer[at + frameBytes - 1] == FrameEnd &&
                decodeLinkFrame(m_buffer.sliced(at, frameBytes)))
                return at;
        }
        return -1;
    }

    QByteArray m_buffer;
    qint64 m_skipped = 0;
};

bool plainText(const QString& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

void readSerialLine(const QByteArray& bytes, qsizetype piece)
{
    LinkStreamReader reader;
    PlainStreamReader plain;
    for (qsizetype offset = 0; offset < bytes.size(); offset += piece) {
        reader.append(bytes.mid(offset, piece));
        plain.append(bytes.mid(offset, piece));
        for (;;) {
            const std::optional<LinkFrame> frame = reader.next();
            const std::optional<LinkFrame> expected = plain.next();
            if (frame.has_value() != expected.has_value() ||
                (frame && encodeLinkFrame(*frame) != encodeLinkFrame(*expected)))
                std::abort();
            if (!frame)
                break;
        }
        if (reader.skippedBytes() != plain.skippedBytes())
            std::abort();
    }
}

void readReplies(const QByteArray& bytes)
{
    for (int dialect = -1; dialect <= 4; ++dialect) {
        const FrameReading reading = readFrame(dialect, bytes);
        static FrameReading reused;
        readFrameInto(dialect, bytes, reused);
        if (reused.fault != reading.fault ||
            (reading.fault == FrameFault::None && makeFrame(dialect, reused.fields) != bytes))
            std::abort();
        peekFrameCode(dialect, bytes);
        const std::optional<ReplyEcho> echo = expectedEcho(dialect, bytes);
        if (reading.fault != FrameFault::None)
            continue;
        if (makeFrame(dialect, reading.fields) != bytes || !echo)
            std::abort();
        // A controller's honest answer to this frame is taken as its reply.
        const FrameReading reply = readFrame(dialect, makeReplyFrame(dialect, reading.fields, 1));
        if (reply.fault == FrameFault::None && !echoes(*echo, reply.fields))
            std::abort();
    }
}

void readSearchAnswer(const QByteArray& bytes)
{
    const std::optional<ControllerDescription> description = decodeDescription(bytes);
    if (!description)
        return;
    const ControllerLimits* limits = controllerLimitsOf(description->cardType);
    if (!limits || description->colorType > MaxColorType || description->width > limits->maxWidth ||
        description->height > limits->maxHeight || !plainText(description->cardName) ||
        !plainText(QString::fromUtf8(description->cardId)) ||
        !plainText(QString::fromUtf8(description->status)))
        std::abort();
    networkDeviceFrom(*description, 1);
    portDeviceFrom(*description, 1, 9600, false);
    cardAddressBytes(*description);

    // The same controller answering from endpoints and claiming addresses the bytes choose.
    constexpr std::size_t Room = 4;
    KnownControllers list(QStringLiteral("fuzz"), Room);
    for (qsizetype i = 0; i + 1 < bytes.size() && i < 64; i += 2) {
        const Endpoint from{QHostAddress(0x7F000000u + std::uint8_t(bytes[i]) % 8), 6200};
        ControllerDescription claim = *description;
        claim.ip[3] = std::uint8_t(bytes[i + 1]) % 8;
        const KnownControllers::Taken taken = list.take(from, claim);
        if (list.size() > Room ||
            (taken != KnownControllers::Taken::Refused && list.endpointOf(claim.ip) != from))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The device list's conflict and room notices would fill the fuzzer's output.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(quiet);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The reader that takes its record again, whatever it read before, agrees with a fresh one.
    static LinkFrame reused;
    const std::optional<LinkFrame> frame = decodeLinkFrame(bytes);
    if (decodeLinkFrameInto(bytes, reused) != frame.has_value())
        std::abort();
    if (frame && (encodeLinkFrame(*frame) != bytes || encodeLinkFrame(reused) != bytes))
        std::abort();
    // The first byte chooses where a serial line cuts the stream.
    readSerialLine(bytes, size > 0 ? data[0] % 17 + 1 : 1);
    readReplies(bytes);
    readSearchAnswer(bytes);
    return 0;
}
