#include "player/area_planes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kLeftmostBit = 0x80;

std::uint8_t bitOf(int position)
{
    return std::uint8_t(kLeftmostBit >> (position % 8));
}

} // namespace

AreaPlanes::AreaPlanes(const AreaGeometry& geometry, int planeCount)
    : m_geometry(geometry)
    , m_planeCount(planeCount)
    , m_rowBytes(geometry.rowBytes())
    , m_planeBytes(std::size_t(geometry.rowBytes()) * std::size_t(geometry.height))
    , m_areaMask(std::size_t(m_rowBytes), 0)
    , m_bytes(m_planeBytes * std::size_t(planeCount), 0)
{
    const int first = geometry.bitOffset();
    for (int position = first; position < first + geometry.width; ++position)
        m_areaMask[std::size_t(position / 8)] |= bitOf(position);
}

bool AreaPlanes::pixel(int plane, int r, int c) const
{
    if (!hasRow(r) || !hasColumn(c))
        return false;
    const int position = m_geometry.bitOffset() + c;
    return (row(plane, r)[position / 8] & bitOf(position)) != 0;
}

void AreaPlanes::setPixel(int plane, int r, int c, bool lit)
{
    if (!hasRow(r) || !hasColumn(c))
        return;
    const int position = m_geometry.bitOffset() + c;
    std::uint8_t& byte = row(plane, r)[position / 8];
    byte = lit ? std::uint8_t(byte | bitOf(position)) : std::uint8_t(byte & ~bitOf(position));
}

void AreaPlanes::clear()
{
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t(0));
}

void AreaPlanes::clearRow(int r)
{
    if (!hasRow(r))
        return;
    for (int plane = 0; plane < m_planeCount; ++plane)
        std::memset(row(plane, r), 0, std::size_t(m_rowBytes));
}

void AreaPlanes::load(const std::uint8_t* frame)
{
    if (m_bytes.empty())
        return;
    std::memcpy(m_bytes.data(), frame, m_bytes.size());
    // A writer should leave the bits beside the area at 0; they are dropped here so that no
    // effect can move them into the picture.
    for (int plane = 0; plane < m_planeCount; ++plane) {
        for (int r = 0; r < height(); ++r) {
            std::uint8_t* bytes = row(plane, r);
            bytes[0] &= m_areaMask[0];
            bytes[m_rowBytes - 1] &= m_areaMask[std::size_t(m_rowBytes - 1)];
        }
    }
}

void AreaPlanes::copyFrom(const AreaPlanes& source)
{
    m_bytes = source.m_bytes;
}

void AreaPlanes::copyRow(int r, const AreaPlanes& source, int sourceRow)
{
    if (!hasRow(r))
        return;
    if (!source.hasRow(sourceRow)) {
        clearRow(r);
        return;
    }
    for (int plane = 0; plane < m_planeCount; ++plane)
        std::memcpy(row(plane, r), source.row(plane, sourceRow), std::size_t(m_rowBytes));
}

void AreaPlanes::copyColumn(int c, const AreaPlanes& source, int sourceColumn)
{
    if (!hasColumn(c))
        return;
    for (int r = 0; r < height(); ++r)
        copyPixel(r, c, source, r, sourceColumn);
}

// The line effects copy a few thousand pixels a step one by one: the places are worked out once
// for all planes.
void AreaPlanes::copyPixel(int r, int c, const AreaPlanes& source, int sourceRow, int sourceColumn)
{
    if (!hasRow(r) || !hasColumn(c))
        return;
    const int position = m_geometry.bitOffset() + c;
    const bool inSource = source.hasRow(sourceRow) && source.hasColumn(sourceColumn);
    const int sourcePosition = source.m_geometry.bitOffset() + sourceColumn;
    for (int plane = 0; plane < m_planeCount; ++plane) {
        const bool lit = inSource && (source.row(plane, sourceRow)[sourcePosition / 8] &
                                      bitOf(sourcePosition)) != 0;
        std::uint8_t& byte = row(plane, r)[position / 8];
        byte = lit ? std::uint8_t(byte | bitOf(position)) : std::uint8_t(byte & ~bitOf(position));
    }
}

void AreaPlanes::copyMasked(int r, const AreaPlanes& source, int sourceRow,
                            const std::uint8_t* mask)
{
    mergeBits(r, source, sourceRow, [mask](int i) { return mask[i]; });
}

void AreaPlanes::mergeRow(int r, const AreaPlanes& source, int sourceRow, std::uint8_t maskByte)
{
    mergeBits(r, source, sourceRow, [maskByte](int) { return maskByte; });
}

template<class MaskAt>
void AreaPlanes::mergeBits(int r, const AreaPlanes& source, int sourceRow, MaskAt maskAt)
{
    if (!hasRow(r))
        return;
    const bool dark = !source.hasRow(sourceRow);
    // Locals, not members: a byte written through `to` could be any member for the compiler, which
    // would then read them again for every byte and never copy several bytes at a time.
    const std::uint8_t* areaMask = m_areaMask.data();
    const int rowBytes = m_rowBytes;
    for (int plane = 0; plane < m_planeCount; ++plane) {
        std::uint8_t* to = row(plane, r);
        const std::uint8_t* from = dark ? nullptr : source.row(plane, sourceRow);
        for (int i = 0; i < rowBytes; ++i) {
            const auto m = std::uint8_t(maskAt(i) & areaMask[i]);
            const std::uint8_t in = from ? from[i] : 0;
            to[i] = std::uint8_t((to[i] & ~m) | (in & m));
        }
    }
}

void AreaPlanes::fillSpan(int r, int c0, int c1, unsigned colour)
{
    c0 = std::max(c0, 0);
    c1 = std::min(c1, width() - 1);
    if (!hasRow(r) || c0 > c1)
        return;
    const int first = m_geometry.bitOffset() + c0;
    const int last = m_geometry.bitOffset() + c1;
    const int firstByte = first / 8;
    const int lastByte = last / 8;
    auto head = std::uint8_t(0xFFU >> (first % 8));
    const auto tail = std::uint8_t(0xFFU << (7 - last % 8));
    if (firstByte == lastByte)
        head &= tail;
    for (int plane = 0; plane < m_planeCount; ++plane) {
        const bool lit = (colour >> plane) & 1U;
        std::uint8_t* bytes = row(plane, r);
        const auto fill = [lit](std::uint8_t& byte, std::uint8_t m) {
            byte = lit ? std::uint8_t(byte | m) : std::uint8_t(byte & ~m);
        };
        fill(bytes[firstByte], head);
        if (lastByte == firstByte)
            continue;
        // The bytes between the ends lie wholly inside the area.
        std::memset(bytes + firstByte + 1, lit ? 0xFF : 0x00,
                    std::size_t(lastByte - firstByte - 1));
        fill(bytes[lastByte], tail);
    }
}

unsigned AreaPlanes::colourAt(int r, int c) const
{
    unsigned colour = 0;
    for (int plane = 0; plane < m_planeCount; ++plane) {
        if (pixel(plane, r, c))
            colour |= 1U << plane;
    }
    return colour;
}
