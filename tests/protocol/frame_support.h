#pragma once

// Reads command frames back in the tests, checking every fixed byte, length field and checksum
// with a computation of its own.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

namespace testsupport {

struct DecodedFrame
{
    std::uint8_t code = 0;
    std::uint16_t sequence = 0; // sequenced frames only
    std::uint16_t w0 = 0;       // sequenced frames only
    std::uint16_t w1 = 0;
    std::uint16_t w2 = 0;
    QByteArray payload;
};

// Code, W0, W1 and W2 of a frame (W0 is 0 in the zero-tail dialects).
using FrameWords = std::tuple<int, int, int, int>;
std::vector<FrameWords> wordsOf(const QList<DecodedFrame>& frames);

// A byte string written as its byte values.
QByteArray bytes(std::initializer_list<std::uint8_t> values);

// The sum of the bytes modulo 65536.
std::uint16_t byteSum(const QByteArray& bytes);

// The fields of a well-formed frame of `dialect`; nullopt, with a test failure naming the fault,
// for anything else.
std::optional<DecodedFrame> decodeFrame(int dialect, const QByteArray& frame);

// decodeFrame() of every frame; an empty list when one does not decode.
QList<DecodedFrame> decodeFrames(int dialect, const QList<QByteArray>& frames);

} // namespace testsupport
