#pragma once

// Byte-level helpers of command frames and payloads. Every multi-byte number is big-endian (most
// significant byte first); a 3-byte number is the low 24 bits.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>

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

// Writers for a frame whose size is known before it is filled: each puts its bytes at `out` and
// returns the place after them.
inline char* putBigEndian16(char* out, std::uint16_t value)
{
    out[0] = char(value >> 8);
    out[1] = char(value);
    return out + 2;
}

inline char* putBigEndian32(char* out, std::uint32_t value)
{
    return putBigEndian16(putBigEndian16(out, std::uint16_t(value >> 16)), std::uint16_t(value));
}

inline char* putBytes(char* out, QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
    return out + bytes.size();
}

// The sum of `bytes` in a 16-bit accumulator that wraps.
inline std::uint16_t additiveChecksum16(QByteArrayView bytes)
{
    std::uint16_t sum = 0;
    for (const char byte : bytes)
        sum = std::uint16_t(sum + std::uint8_t(byte));
    return sum;
}
