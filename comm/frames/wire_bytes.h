#pragma once

// Reading the big-endian numbers of frames; the caller has checked that the bytes are there. And
// reading a frame's bytes into a buffer that one frame after another is read into.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>

inline std::uint16_t readBigEndian16(QByteArrayView bytes, qsizetype offset)
{
    return std::uint16_t(std::uint8_t(bytes[offset]) << 8 | std::uint8_t(bytes[offset + 1]));
}

inline std::uint32_t readBigEndian32(QByteArrayView bytes, qsizetype offset)
{
    return std::uint32_t(readBigEndian16(bytes, offset)) << 16 | readBigEndian16(bytes, offset + 2);
}

// Writes `bytes` over `buffer` in the memory it holds already where nobody else shares it, so that
// reading one frame after another into it allocates nothing.
inline void overwriteBytes(QByteArray& buffer, QByteArrayView bytes)
{
    buffer.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(buffer.data(), bytes.data(), std::size_t(bytes.size()));
}
