#include "tests/protocol/frame_support.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

std::uint16_t word(const QByteArray& bytes, qsizetype at)
{
    return std::uint16_t((std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]));
}

std::optional<DecodedFrame> decodeSequenced(const QByteArray& frame)
{
    if (frame.size() < 20 || !frame.startsWith("LX")) {
        ADD_FAILURE() << "not a sequenced frame: " << frame.toHex().constData();
        return std::nullopt;
    }
    const qsizetype n = word(frame, 15);
    const bool wellFormed = word(frame, 2) == frame.size() && frame.size() == n + 20 &&
                            frame[4] == 0x0C && frame[5] == 0x00 &&
                            std::uint8_t(frame[19 + n]) == 0xAA &&
                            word(frame, 17 + n) == byteSum(frame.left(17 + n));
    if (!wellFormed) {
        ADD_FAILURE() << "length, fixed byte or checksum wrong: " << frame.toHex().constData();
        return std::nullopt;
    }
    DecodedFrame decoded;
    decoded.sequence = word(frame, 6);
    decoded.w0 = word(frame, 8);
    decoded.code = std::uint8_t(frame[10]);
    decoded.w1 = word(frame, 11);
    decoded.w2 = word(frame, 13);
    decoded.payload = frame.mid(17, n);
    return decoded;
}

std::optional<DecodedFrame> decodeZeroTail(const QByteArray& frame)
{
    if (frame.size() < 28 || !frame.startsWith("LX")) {
        ADD_FAILURE() << "not a zero-tail frame: " << frame.toHex().constData();
        return std::nullopt;
    }
    const qsizetype n = word(frame, 7);
    QByteArray summed = frame.left(12 + n); // the checksum counts itself as zero
    summed[9] = 0;
    summed[10] = 0;
    const bool wellFormed = frame.size() == n + 28 && std::uint8_t(frame[11 + n]) == 0xAA &&
                            frame.endsWith(QByteArray(16, '0')) &&
                            word(frame, 9) == byteSum(summed);
    if (!wellFormed) {
        ADD_FAILURE() << "length, tail or checksum wrong: " << frame.toHex().constData();
        return std::nullopt;
    }
    DecodedFrame decoded;
    decoded.code = std::uint8_t(frame[2]);
    decoded.w1 = word(frame, 3);
    decoded.w2 = word(frame, 5);
    decoded.payload = frame.mid(11, n);
    return decoded;
}

} // namespace

std::vector<FrameWords> wordsOf(const QList<DecodedFrame>& frames)
{
    std::vector<FrameWords> words;
    for (const DecodedFrame& frame : frames)
        words.emplace_back(frame.code, frame.w0, frame.w1, frame.w2);
    return words;
}

QByteArray bytes(std::initializer_list<std::uint8_t> values)
{
    QByteArray result;
    for (std::uint8_t value : values)
        result.append(char(value));
    return result;
}

std::uint16_t byteSum(const QByteArray& bytes)
{
    std::uint32_t sum = 0;
    for (char byte : bytes)
        sum += std::uint8_t(byte);
    return std::uint16_t(sum % 65536);
}

std::optional<DecodedFrame> decodeFrame(int dialect, const QByteArray& frame)
{
    if (dialect == 0 || dialect == 2)
        return decodeSequenced(frame);
    if (dialect == 1 || dialect == 3)
        return decodeZeroTail(frame);
    ADD_FAILURE() << "no frame layout for dialect " << dialect;
    return std::nullopt;
}

QList<DecodedFrame> decodeFrames(int dialect, const QList<QByteArray>& frames)
{
    QList<DecodedFrame> decoded;
    for (const QByteArray& frame : frames) {
        const std::optional<DecodedFrame> one = decodeFrame(dialect, frame);
        if (!one)
            return {};
        decoded.append(*one);
    }
    return decoded;
}

} // namespace testsupport
