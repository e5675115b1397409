#include "swf/reading/byte_reader.h"

namespace swf {

ByteReader::ByteReader(const char* data, qsizetype size)
    : m_data(data)
    , m_size(size)
{}

ByteReader::ByteReader(const QByteArray& bytes)
    : ByteReader(bytes.constData(), bytes.size())
{}

bool ByteReader::take(qsizetype count)
{
    align();
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return false;
    }
    return true;
}

uint8_t ByteReader::u8()
{
    if (!take(1))
        return 0;
    return uint8_t(m_data[m_position++]);
}

uint16_t ByteReader::u16()
{
    if (!take(2))
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(m_data + m_position);
    m_position += 2;
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t ByteReader::u32()
{
    if (!take(4))
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(m_data + m_position);
    m_position += 4;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

QByteArray ByteReader::bytes(qsizetype count)
{
    if (!take(count))
        return {};
    const QByteArray result(m_data + m_position, count);
    m_position += count;
    return result;
}

QByteArray ByteReader::rest()
{
    return bytes(remaining());
}

QByteArray ByteReader::string()
{
    align();
    for (qsizetype end = m_position; end < m_size; ++end) {
        if (m_data[end] == 0) {
            const QByteArray text(m_data + m_position, end - m_position);
            m_position = end + 1;
            return text;
        }
    }
    m_failed = true;
    return {};
}

void ByteReader::skip(qsizetype count)
{
    if (take(count))
        m_position += count;
}

ByteReader ByteReader::sub(qsizetype count)
{
    if (!take(count)) {
        ByteReader empty;
        empty.fail();
        return empty;
    }
    ByteReader part(m_data + m_position, count);
    m_position += count;
    return part;
}

uint32_t ByteReader::ubits(int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (m_bitCount == 0) {
            if (m_failed || atEnd()) {
                m_failed = true;
                return 0;
            }
            m_bitBuffer = uint8_t(m_data[m_position++]);
            m_bitCount = 8;
        }
        --m_bitCount;
        value = (value << 1) | ((m_bitBuffer >> m_bitCount) & 1u);
    }
    return value;
}

int32_t ByteReader::sbits(int count)
{
    if (count <= 0)
        return 0;
    const uint32_t value = ubits(count);
    if (count < 32 && (value & (1u << (count - 1))))
        return int32_t(value | ~((1u << count) - 1));
    return int32_t(value);
}

} // namespace swf
