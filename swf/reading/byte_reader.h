#pragma once

// A bounded reader of the little-endian bytes and big-endian bit fields of a movie. It borrows the
// bytes it reads (the caller keeps them alive) and never reads past its end: a read that would
// go past it sets a sticky failure flag and yields zeros, so a parser checks `ok()` once after a
// record instead of after every field.

#include <QByteArray>

#include <cstdint>

namespace swf {

class ByteReader
{
public:
    ByteReader() = default;
    ByteReader(const char* data, qsizetype size);
    explicit ByteReader(const QByteArray& bytes);

    bool ok() const { return !m_failed; }
    void fail() { m_failed = true; }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_size - m_position; }
    bool atEnd() const { return m_position >= m_size; }
    // Where this reader's bytes start within `whole`, which they must lie in.
    uint32_t offsetIn(const QByteArray& whole) const
    {
        return uint32_t(m_data ? m_data - whole.constData() : 0);
    }

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int16_t s16() { return int16_t(u16()); }
    // `count` bytes as they stand; empty (and failed) when fewer remain.
    QByteArray bytes(qsizetype count);
    // The rest of the bytes.
    QByteArray rest();
    // A zero-terminated string, the terminator consumed.
    QByteArray string();
    void skip(qsizetype count);
    // A reader of the next `count` bytes, which this one steps over.
    ByteReader sub(qsizetype count);

    // Bit fields: most significant bit first. A byte read aligns to the next byte first.
    uint32_t ubits(int count);
    int32_t sbits(int count);
    // A signed 16.16 fixed-point bit field.
    double fbits(int count) { return sbits(count) / 65536.0; }
    void align() { m_bitCount = 0; }

private:
    bool take(qsizetype count);

    const char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_position = 0;
    uint8_t m_bitBuffer = 0;
    int m_bitCount = 0;
    bool m_failed = false;
};

} // namespace swf
