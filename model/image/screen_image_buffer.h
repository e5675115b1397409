#pragma once

// ImageBuffer: the growing bytes of a screen image. Numbers are written in place, big-endian (a
// 3-byte number is the low 24 bits); byte fields take the low byte of the value.
//
// Fields that hold a position in the image (program, area and content offsets) are written with
// putImageOffset, so that they still point at their blocks when bytes before them are removed.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <span>
#include <vector>

class ImageBuffer
{
public:
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray take();

    // Room for `bytes` bytes in all, so that appends up to that size never move the image.
    void reserve(qsizetype bytes);
    qsizetype capacity() const { return m_bytes.capacity(); }

    void appendZeros(qsizetype count);
    void append(QByteArrayView bytes) { m_bytes.append(bytes); }

    // The low `width` bytes of `value` (1 to 4).
    void put(qsizetype at, std::uint32_t value, int width);
    void put8(qsizetype at, std::uint32_t value) { put(at, value, 1); }
    void put16(qsizetype at, std::uint32_t value) { put(at, value, 2); }
    void put24(qsizetype at, std::uint32_t value) { put(at, value, 3); }
    void put32(qsizetype at, std::uint32_t value) { put(at, value, 4); }
    // A 32-bit field at `at` that holds the image position `offset`.
    void putImageOffset(qsizetype at, qsizetype offset);

    // Removes `count` bytes at `at`. The image offset fields behind them move along, and those that
    // point behind them are lowered by `count`; none may lie in or point into the removed bytes.
    void removeBytes(qsizetype at, qsizetype count);

    std::uint32_t read32(qsizetype at) const;

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_offsetFields;
};

// A numeric field of a record and where a block header carries it: offset from the block's start
// and width in bytes (a byte field takes the field's low byte).
template<class Record> struct ImageField
{
    qsizetype at;
    int width;
    int Record::*field;
};

template<class Record>
void putFields(ImageBuffer& image, qsizetype start, const Record& record,
               std::span<const ImageField<Record>> fields)
{
    for (const ImageField<Record>& field : fields)
        image.put(start + field.at, std::uint32_t(record.*field.field), field.width);
}
