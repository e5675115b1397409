#pragma once

// Byte-level helpers of command frames and payloads. Every multi-byte number is big-endian (most
// significant byte first); a 3-byte number is the low 24 bits.

#include <QByteArray>

#include <cstdint>

inline void appendBigEndian16(QByteArray& bytes, std::uint16_t value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value));
}

inline void appendBigEndian24(QByteArray& bytes, std::uint32_t value)
{
    bytes.append(char(value >> 16));
    appendBigEndian16(bytes, std::uint16_t(value));
}

inline void appendBigEndian32(QByteArray& bytes, std::uint32_t value)
{
    appendBigEndian16(bytes, std::uint16_t(value >> 16));
    appendBigEndian16(bytes, std::uint16_t(value));
}

// The sum of `bytes` in a 16-bit accumulator that wraps.
inline std::uint16_t additiveChecksum16(const QByteArray& bytes)
{
    std::uint16_t sum = 0;
    for (char byte : bytes)
        sum = std::uint16_t(sum + std::uint8_t(byte));
    return sum;
}
