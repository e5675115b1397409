#pragma once

// ImageBuffer: the growing bytes of a screen image. Numbers are written in place, big-endian (a
// 3-byte number is the low 24 bits); byte fields take the low byte of the value.
//
// Fields that hold a position in the image (program, area and content offsets) are written with
// putImageOffset, so that they still point at their blocks when bytes before them are removed.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

class ImageBuffer
{
public:
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray take();

    void appendZeros(qsizetype count);
    void append(QByteArrayView bytes) { m_bytes.append(bytes); }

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
    void put(qsizetype at, std::uint32_t value, int width);

    QByteArray m_bytes;
    std::vector<qsizetype> m_offsetFields;
};
