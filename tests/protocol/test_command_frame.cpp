#include "protocol/command_frame.h"
#include "protocol/sequence_number.h"
#include "tests/protocol/frame_support.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::bytes;

const QByteArray zeroTail(16, '0');

TEST(CommandFrame, GoldenFrames)
{
    struct Case
    {
        const char* what;
        int dialect;
        std::uint8_t code;
        std::uint16_t w1, w2, w0;
        QByteArray payload;
        QByteArray expected;
    };
    // clang-format off
    const Case cases[] = {
        {"empty payload, serial", 0, 0x04, 0, 0x2C00, 0, {},
         bytes({0x4C, 0x58, 0x00, 0x14, 0x0C, 0x00, 0x12, 0x34, 0x00, 0x00, 0x04, 0x00, 0x00,
                0x2C, 0x00, 0x00, 0x00, 0x01, 0x3A, 0xAA})},
        {"empty payload, Ethernet", 3, 0x04, 0, 0x2C00, 0, {},
         bytes({0x4C, 0x58, 0x04, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x01, 0x7E, 0xAA})
             + zeroTail},
        {"W0 is the first body word, Wi-Fi", 2, 0xA4, 0, 0x2C00, 0x0102, bytes({0x64, 0, 0, 0}),
         bytes({0x4C, 0x58, 0x00, 0x18, 0x0C, 0x00, 0x12, 0x34, 0x01, 0x02, 0xA4, 0x00, 0x00,
                0x2C, 0x00, 0x00, 0x04, 0x64, 0x00, 0x00, 0x00, 0x02, 0x49, 0xAA})},
        {"W0 has no effect, screen address", 1, 0x02, 0x0001, 0x2C00, 0xBEEF, bytes({1, 2, 3}),
         bytes({0x4C, 0x58, 0x02, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x03, 0x01, 0x86, 0x01, 0x02,
                0x03, 0xAA})
             + zeroTail},
        // 300 bytes of 0xFF push both sums past 65535.
        {"checksum wraps, serial", 0, 0x0B, 3, 0x2C00, 0x0001, QByteArray(300, char(0xFF)),
         bytes({0x4C, 0x58, 0x01, 0x40, 0x0C, 0x00, 0x12, 0x34, 0x00, 0x01, 0x0B, 0x00, 0x03,
                0x2C, 0x00, 0x01, 0x2C})
             + QByteArray(300, char(0xFF)) + bytes({0x2C, 0x73, 0xAA})},
        {"checksum wraps, Ethernet", 3, 0x0A, 0xABCD, 0x0102, 0, QByteArray(300, char(0xFF)),
         bytes({0x4C, 0x58, 0x0A, 0xAB, 0xCD, 0x01, 0x02, 0x01, 0x2C, 0x2D, 0xD4})
             + QByteArray(300, char(0xFF)) + bytes({0xAA}) + zeroTail},
    };
    // clang-format on
    ScopedSequenceSource sequence([] { return std::uint16_t(0x1234); });
    for (const Case& c : cases) {
        const QByteArray frame = MakeCommandPacket(c.dialect, c.code, c.w1, c.w2, c.w0, c.payload);
        EXPECT_EQ(frame.toHex(' '), c.expected.toHex(' ')) << c.what;
        // The checksum is recomputed here from the bytes alone.
        EXPECT_TRUE(testsupport::decodeFrame(c.dialect, frame)) << c.what;
    }
}

TEST(CommandFrame, UnknownDialectGivesNothing)
{
    for (int dialect : {-1, 4, 1000}) {
        EXPECT_TRUE(MakeCommandPacket(dialect, 0x04, 0, 0x2C00, 0, {}).isEmpty()) << dialect;
        EXPECT_TRUE(MakeCommandPacket(dialect, 0x04, 0, 0x2C00, 0, "abc").isEmpty()) << dialect;
    }
}

TEST(CommandFrame, PayloadMustFitTheLengthFields)
{
    // The sequenced frame's total length (payload + 20) and the zero-tail frame's payload length
    // are 16-bit fields: one byte more gives no frame instead of a wrapped length.
    struct Case
    {
        int dialect;
        qsizetype largestPayload;
    };
    for (const Case c : {Case{0, 65515}, Case{2, 65515}, Case{1, 65535}, Case{3, 65535}}) {
        const QByteArray largest =
            MakeCommandPacket(c.dialect, 0x10, 0, 0, 0, QByteArray(c.largestPayload, 'x'));
        ASSERT_TRUE(testsupport::decodeFrame(c.dialect, largest)) << c.dialect;
        EXPECT_EQ(testsupport::decodeFrame(c.dialect, largest).value().payload.size(),
                  c.largestPayload);
        EXPECT_TRUE(
            MakeCommandPacket(c.dialect, 0x10, 0, 0, 0, QByteArray(c.largestPayload + 1, 'x'))
                .isEmpty())
            << c.dialect;
    }
}

TEST(CommandFrame, SequencedFrameAroundABody)
{
    ScopedSequenceSource sequence([] { return std::uint16_t(7); });
    const QByteArray body = bytes({0x00, 0x00, 0x04, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00});
    EXPECT_EQ(MakeSequencedFrame(body), MakeCommandPacket(0, 0x04, 0, 0x2C00, 0, {}));
    EXPECT_TRUE(MakeSequencedFrame(body.left(8)).isEmpty());
    EXPECT_TRUE(MakeSequencedFrame(QByteArray(65525, 'x')).isEmpty());
}

TEST(SequenceNumber, ClockGivesOneNumberPerSecondInRange)
{
    std::set<std::uint16_t> seen;
    for (std::int64_t second = 1'700'000'000; second < 1'700'050'000; ++second) {
        const std::uint16_t number = SequenceNumberForSecond(second);
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 32768);
        EXPECT_EQ(number, SequenceNumberForSecond(second));
        seen.insert(number);
    }
    EXPECT_GT(seen.size(), 20000u); // spread over the range, not stuck
}

TEST(SequenceNumber, InstalledSourceIsUsedAndRestored)
{
    {
        ScopedSequenceSource outer([] { return std::uint16_t(11); });
        {
            ScopedSequenceSource inner([] { return std::uint16_t(22); });
            EXPECT_EQ(
                testsupport::decodeFrame(0, MakeCommandPacket(0, 1, 0, 0, 0, {})).value().sequence,
                22);
        }
        EXPECT_EQ(NextSequenceNumber(), 11);
    }
    // Back to the clock.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const std::uint16_t number = NextSequenceNumber();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_TRUE(number == SequenceNumberForSecond(before) ||
                number == SequenceNumberForSecond(after));
}

} // namespace
