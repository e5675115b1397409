// The library's own wire formats: link frames, reply frames and controller descriptions, as both
// sides read and write them.

#include "comm/frames/controller_description.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/sequence_number.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<std::uint8_t> values)
{
    QByteArray result;
    for (std::uint8_t value : values)
        result.append(char(value));
    return result;
}

LinkFrame sampleRequest()
{
    return LinkFrame{LinkType::Request, 0x01020304, 3, QByteArray("LXframe")};
}

TEST(LinkFrame, SearchFrameHasTheDocumentedBytes)
{
    const QByteArray frame = encodeLinkFrame(LinkFrame{LinkType::Search, 7, 3, {}});
    EXPECT_EQ(frame, bytes({0x4C, 0x58, 0x00, 0x00, 0x4C, 0x02, 0x00, 0x00, 0x00, 0x07, 0x03, 0x00,
                            0x00, 0xFC, 0xAA}));
}

TEST(LinkFrame, RoundTripKeepsEveryField)
{
    const LinkFrame sent = sampleRequest();
    const std::optional<LinkFrame> read = decodeLinkFrame(encodeLinkFrame(sent));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type, sent.type);
    EXPECT_EQ(read->sequence, sent.sequence);
    EXPECT_EQ(read->dialect, sent.dialect);
    EXPECT_EQ(read->content, sent.content);
}

TEST(LinkFrame, FramesReadOneAfterAnotherIntoOneRecordLeaveNothingOfTheOneBefore)
{
    LinkFrame read;
    ASSERT_TRUE(decodeLinkFrameInto(encodeLinkFrame(sampleRequest()), read));
    // Whoever kept the first content keeps its bytes when the next frame is read.
    const QByteArray kept = read.content;
    const LinkFrame shorter{LinkType::Reply, 9, 1, QByteArray("ok")};
    ASSERT_TRUE(decodeLinkFrameInto(encodeLinkFrame(shorter), read));
    EXPECT_EQ(read.type, shorter.type);
    EXPECT_EQ(read.sequence, shorter.sequence);
    EXPECT_EQ(read.dialect, shorter.dialect);
    EXPECT_EQ(read.content, shorter.content);
    EXPECT_EQ(kept, sampleRequest().content);
    const LinkFrame empty{LinkType::Search, 10, 2, {}};
    ASSERT_TRUE(decodeLinkFrameInto(encodeLinkFrame(empty), read));
    EXPECT_TRUE(read.content.isEmpty());
    EXPECT_FALSE(decodeLinkFrameInto(encodeLinkFrame(shorter).chopped(1), read));
}

TEST(LinkFrame, DamagedFramesAreRefused)
{
    const QByteArray good = encodeLinkFrame(sampleRequest());
    struct Case
    {
        const char* what;
        int offset;
        char value;
    };
    const Case cases[] = {
        {"magic", 1, 'Y'},         {"length", 3, 0x08},     {"link marker", 4, 0x0C},
        {"unknown type", 5, 0x07}, {"dialect 4", 10, 0x04}, {"reserved byte", 11, 0x01},
        {"content", 13, 'y'},      {"checksum", 19, 0x00},  {"end byte", 21, 0x55},
    };
    for (const Case& c : cases) {
        QByteArray damaged = good;
        damaged[c.offset] = c.value;
        EXPECT_FALSE(decodeLinkFrame(damaged)) << c.what;
    }
    EXPECT_FALSE(decodeLinkFrame(good.chopped(1)));
    EXPECT_FALSE(decodeLinkFrame(good + 'x'));
    EXPECT_FALSE(decodeLinkFrame(QByteArray()));
}

TEST(LinkFrame, StreamReaderFindsFramesAcrossPiecesNoiseAndBrokenFrames)
{
    const QByteArray first = encodeLinkFrame(sampleRequest());
    QByteArray broken = first;
    broken[14] = 'z'; // the checksum no longer matches
    const QByteArray second =
        encodeLinkFrame(LinkFrame{LinkType::Reply, 9, 0, QByteArray(300, 'b')});
    const QByteArray stream = QByteArray("noiseLX") + first + broken + second;

    LinkStreamReader reader;
    std::vector<LinkFrame> frames;
    // Arrives a few bytes at a time, as a serial line delivers it.
    for (qsizetype i = 0; i < stream.size(); i += 5) {
        reader.append(stream.mid(i, 5));
        while (std::optional<LinkFrame> frame = reader.next())
            frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].sequence, 0x01020304u);
    EXPECT_EQ(frames[1].content, QByteArray(300, 'b'));
    EXPECT_EQ(reader.skippedBytes(), 7 + broken.size());
}

TEST(LinkFrame, StreamReaderIsNotHeldUpByADamagedLength)
{
    // Line noise in a reply's length field makes it claim far more bytes than will ever come;
    // the answer to the resend behind it must still be read.
    const QByteArray reply = encodeLinkFrame(LinkFrame{LinkType::Reply, 9, 0, QByteArray(20, 'r')});
    QByteArray damaged = reply;
    damaged[2] = char(0xF0);

    LinkStreamReader reader;
    reader.append(damaged + reply);
    std::optional<LinkFrame> frame = reader.next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->content, QByteArray(20, 'r'));
    EXPECT_EQ(reader.skippedBytes(), damaged.size());
    EXPECT_FALSE(reader.next());

    // A long frame that is still arriving is waited for.
    const QByteArray longFrame =
        encodeLinkFrame(LinkFrame{LinkType::Request, 10, 0, QByteArray(4000, 'L')});
    reader.append(longFrame.first(3000));
    EXPECT_FALSE(reader.next());
    reader.append(longFrame.sliced(3000));
    frame = reader.next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->sequence, 10u);
}

TEST(LinkFrame, StreamReaderFindsFramesBehindDamagedHeadersAtEveryOffset)
{
    // Two damaged headers claiming more than will ever come, each with a frame behind it. The
    // first frame and the header of the second arrive in one read, so that the reader has
    // noted the second while it still waited on the first damaged header; the rest comes a few
    // bytes at a time. Noise before the first header and the second frame's length move the
    // frames across every offset of the reader's running sums.
    const auto damaged = [](std::uint32_t sequence) {
        QByteArray header = encodeLinkFrame(LinkFrame{LinkType::Reply, sequence, 0, {}});
        header[2] = char(0xF0);
        return header.first(LinkHeaderBytes);
    };
    const QByteArray first = encodeLinkFrame(LinkFrame{LinkType::Reply, 1, 0, "first"});
    for (const qsizetype noise : {0, 1, 7, 31, 32, 33}) {
        for (const qsizetype contentBytes : {0, 1, 19, 31, 32, 33, 64, 100}) {
            const QByteArray second =
                encodeLinkFrame(LinkFrame{LinkType::Request, 2, 1, QByteArray(contentBytes, 's')});
            const QByteArray stream =
                QByteArray(noise, 'n') + damaged(8) + first + damaged(9) + second;
            const qsizetype firstRead = stream.size() - second.size() + LinkHeaderBytes + 4;

            LinkStreamReader reader;
            std::vector<LinkFrame> frames;
            for (qsizetype at = 0; at < stream.size();) {
                const qsizetype piece = at == 0 ? firstRead : 3;
                reader.append(stream.mid(at, piece));
                while (std::optional<LinkFrame> frame = reader.next())
                    frames.push_back(*frame);
                at += piece;
            }
            const std::string what =
                "noise " + std::to_string(noise) + ", content " + std::to_string(contentBytes);
            ASSERT_EQ(frames.size(), 2u) << what;
            EXPECT_EQ(frames[0].content, "first") << what;
            EXPECT_EQ(frames[1].content, QByteArray(contentBytes, 's')) << what;
            EXPECT_EQ(reader.skippedBytes(), noise + 2 * LinkHeaderBytes) << what;
        }
    }
}

TEST(ReplyFrame, CarriesCodeResultAndTheRequestsNumbers)
{
    ScopedSequenceSource sequence([] { return std::uint16_t(4242); });
    struct Case
    {
        int dialect;
        std::uint16_t expectedW2;
    };
    // Dialects 0/2 echo the block number (W1) in W2; dialects 1/3 echo W2.
    for (const Case& c : {Case{0, 5}, Case{2, 5}, Case{1, 0x2C00}, Case{3, 0x2C00}}) {
        const FrameReading request =
            readFrame(c.dialect, MakeCommandPacket(c.dialect, 0x0B, 5, 0x2C00, 0x1234, "data"));
        ASSERT_EQ(request.fault, FrameFault::None);
        const FrameReading reply =
            readFrame(c.dialect, makeReplyFrame(c.dialect, request.fields, 171, "back"));
        ASSERT_EQ(reply.fault, FrameFault::None) << c.dialect;
        EXPECT_EQ(reply.fields.code, 0x0B);
        EXPECT_EQ(reply.fields.w1, 171);
        EXPECT_EQ(reply.fields.w2, c.expectedW2);
        EXPECT_EQ(reply.fields.payload, "back");
        if (isSequencedDialect(c.dialect)) {
            EXPECT_EQ(reply.fields.sequence, 4242);
            EXPECT_EQ(reply.fields.w0, 0x1234);
        }
    }
}

// A reader or writer that takes its buffer again leaves nothing of the frame before, and never
// changes what another holder of that buffer keeps (a delayed answer, a kept payload).
TEST(ReplyFrame, FramesReadAndWrittenIntoOneBufferLeaveOtherHoldersAlone)
{
    for (const int dialect : {0, 3}) {
        FrameReading reading;
        readFrameInto(dialect, MakeCommandPacket(dialect, 0x0B, 5, 0x2C00, 7, "long payload"),
                      reading);
        ASSERT_EQ(reading.fault, FrameFault::None) << dialect;
        const QByteArray keptPayload = reading.fields.payload;
        readFrameInto(dialect, MakeCommandPacket(dialect, 0x0C, 6, 0x2C00, 7, "ab"), reading);
        ASSERT_EQ(reading.fault, FrameFault::None) << dialect;
        EXPECT_EQ(reading.fields.code, 0x0C);
        EXPECT_EQ(reading.fields.w1, 6);
        EXPECT_EQ(reading.fields.payload, "ab");
        EXPECT_EQ(keptPayload, "long payload");
        readFrameInto(dialect, QByteArray("LX"), reading);
        EXPECT_EQ(reading.fault, FrameFault::Short);
    }
    QByteArray wire;
    encodeLinkFrameInto(sampleRequest(), wire);
    const QByteArray delayed = wire;
    const LinkFrame shorter{LinkType::Reply, 9, 1, QByteArray("ok")};
    encodeLinkFrameInto(shorter, wire);
    EXPECT_EQ(wire, encodeLinkFrame(shorter));
    EXPECT_EQ(delayed, encodeLinkFrame(sampleRequest()));
}

TEST(ReplyFrame, ReaderNamesTheFirstFault)
{
    const QByteArray sequenced = MakeCommandPacket(0, 0x01, 0, 0x2C00, 0, "abcd");
    const QByteArray zeroTail = MakeCommandPacket(3, 0x01, 0, 0x2C00, 0, "abcd");
    const auto changed = [](QByteArray frame, int offset, char value) {
        frame[offset] = value;
        return frame;
    };
    struct Case
    {
        const char* what;
        int dialect;
        QByteArray frame;
        FrameFault fault;
    };
    const Case cases[] = {
        {"dialect 5", 5, sequenced, FrameFault::NoDialect},
        {"short", 0, sequenced.first(19), FrameFault::Short},
        {"no 0x0C", 0, changed(sequenced, 4, 0x0D), FrameFault::Magic},
        {"total length", 0, changed(sequenced, 3, 0x30), FrameFault::Length},
        {"payload", 0, changed(sequenced, 17, 'x'), FrameFault::Checksum},
        {"end byte", 0, changed(sequenced, 23, 0), FrameFault::EndByte},
        {"zero-tail payload", 3, changed(zeroTail, 11, 'x'), FrameFault::Checksum},
        {"zero-tail length", 3, zeroTail.chopped(1), FrameFault::Length},
        {"tail digit", 3, changed(zeroTail, 20, '1'), FrameFault::Tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readFrame(c.dialect, c.frame).fault, c.fault) << c.what;

    // A sequence number outside 1..32768, with a checksum that fits it.
    FrameFields fields;
    fields.code = 0x01;
    fields.sequence = 0;
    EXPECT_EQ(readFrame(0, makeFrame(0, fields)).fault, FrameFault::Sequence);
}

TEST(ControllerDescription, RoundTripAndRecords)
{
    ControllerDescription description;
    description.state = ControllerState::Boot;
    description.colorType = 2;
    description.cardType = 24;
    description.width = 256;
    description.height = 64;
    description.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    description.ip = {192, 168, 1, 50};
    description.mask = {255, 255, 255, 0};
    description.gateway = {192, 168, 1, 1};
    description.cardId = "N9";
    description.cardName = QStringLiteral("Gare Süd");
    description.status = "V2.1";
    const QByteArray encoded = encodeDescription(description);
    EXPECT_EQ(decodeDescription(encoded), description);
    EXPECT_FALSE(decodeDescription(encoded.chopped(1)));
    EXPECT_FALSE(decodeDescription(encoded + 'x'));

    const CNetworkDevice card = networkDeviceFrom(description, 6200);
    EXPECT_EQ(card.ipAddress, "192.168.1.50");
    EXPECT_EQ(card.macAddress, "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(card.cardName, QStringLiteral("Gare Süd"));
    EXPECT_EQ(card.status, "V2.1");
    EXPECT_EQ(card.port, 6200);
    EXPECT_EQ(cardAddressBytes(description),
              bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0,   0,   192, 168,
                     1,    50,   255,  255,  255,  0,    192, 168, 1,   1}));
}

} // namespace
