#pragma once

// Reading the big-endian numbers of frames; the caller has checked that the bytes are there.

#include <QByteArrayView>

#include <cstdint>

inline std::uint16_t readBigEndian16(QByteArrayView bytes, qsizetype offset)
{
    return std::uint16_t(std::uint8_t(bytes[offset]) << 8 | std::uint8_t(bytes[offset + 1]));
}

inline std::uint32_t readBigEndian32(QByteArrayView bytes, qsizetype offset)
{
    return std::uint32_t(readBigEndian16(bytes, offset)) << 16 | readBigEndian16(bytes, offset + 2);
}
