#include "model/image/screen_image_buffer.h"

QByteArray ImageBuffer::take()
{
    m_offsetFields.clear();
    return std::move(m_bytes);
}

void ImageBuffer::reserve(qsizetype bytes)
{
    m_bytes.reserve(bytes);
}

void ImageBuffer::appendZeros(qsizetype count)
{
    m_bytes.append(count, '\0');
}

void ImageBuffer::put(qsizetype at, std::uint32_t value, int width)
{
    char* out = m_bytes.data() + at;
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
}

void ImageBuffer::putImageOffset(qsizetype at, qsizetype offset)
{
    put32(at, std::uint32_t(offset));
    m_offsetFields.push_back(at);
}

std::uint32_t ImageBuffer::read32(qsizetype at) const
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | std::uint8_t(m_bytes[at + i]);
    return value;
}

void ImageBuffer::removeBytes(qsizetype at, qsizetype count)
{
    m_bytes.remove(at, count);
    for (qsizetype& field : m_offsetFields) {
        if (field >= at)
            field -= count;
        const std::uint32_t offset = read32(field);
        if (offset >= at + count)
            put32(field, offset - std::uint32_t(count));
    }
}
