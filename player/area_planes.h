#pragma once

// The 1-bit colour planes of one area as its frames lay them out: per plane H rows of R bytes,
// each row keeping the screen's byte alignment, so pixel c of a row is bit (x mod 8) + c counted
// from the most significant bit of the row's first byte. Bits outside the area are always 0: a
// frame loaded here loses them, and every operation keeps them clear. The planes own their bytes.
//
// A source row or column outside the area reads as dark; a destination outside the area is left
// alone. Effects that run past their own step count therefore never touch memory beyond the
// planes.

#include <cstdint>
#include <vector>

// An area's place on the screen in pixels, as its data block gives it (16-bit values).
struct AreaGeometry
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int bitOffset() const { return x % 8; }
    int rowBytes() const { return (bitOffset() + width + 7) / 8; }
    int planeBytes() const { return rowBytes() * height; }
};

constexpr int kMaxColourPlanes = 3;

class AreaPlanes
{
public:
    AreaPlanes() = default;
    // Zeroed planes.
    AreaPlanes(const AreaGeometry& geometry, int planeCount);

    const AreaGeometry& geometry() const { return m_geometry; }
    int planeCount() const { return m_planeCount; }
    int width() const { return m_geometry.width; }
    int height() const { return m_geometry.height; }
    int rowBytes() const { return m_rowBytes; }

    std::uint8_t* row(int plane, int r) { return m_bytes.data() + rowStart(plane, r); }
    const std::uint8_t* row(int plane, int r) const { return m_bytes.data() + rowStart(plane, r); }
    // The area's bits of each byte of a row.
    const std::uint8_t* areaMask() const { return m_areaMask.data(); }

    bool pixel(int plane, int r, int c) const;
    void setPixel(int plane, int r, int c, bool lit);

    void clear();
    void clearRow(int r);
    // A frame: the planes one after another, planeCount x planeBytes bytes.
    void load(const std::uint8_t* frame);
    // Same geometry and plane count.
    void copyFrom(const AreaPlanes& source);
    void copyRow(int r, const AreaPlanes& source, int sourceRow);
    void copyColumn(int c, const AreaPlanes& source, int sourceColumn);
    void copyPixel(int r, int c, const AreaPlanes& source, int sourceRow, int sourceColumn);
    // Row r takes the bits of source row `sourceRow` that `mask` (one byte per row byte) selects.
    void copyMasked(int r, const AreaPlanes& source, int sourceRow, const std::uint8_t* mask);
    // Every byte of row r takes the bits of source row `sourceRow` selected by `maskByte`.
    void mergeRow(int r, const AreaPlanes& source, int sourceRow, std::uint8_t maskByte);
    // Columns c0..c1 of row r, clipped to the area, lit in the planes whose bit `colour` has
    // (bit 0 the first plane), dark in the others.
    void fillSpan(int r, int c0, int c1, unsigned colour);
    // The planes' bits of pixel (r, c) as a colour for fillSpan; 0 outside the area.
    unsigned colourAt(int r, int c) const;

    bool hasRow(int r) const { return r >= 0 && r < m_geometry.height; }
    bool hasColumn(int c) const { return c >= 0 && c < m_geometry.width; }

private:
    template<class MaskAt>
    void mergeBits(int r, const AreaPlanes& source, int sourceRow, MaskAt maskAt);
    std::size_t rowStart(int plane, int r) const
    {
        return std::size_t(plane) * m_planeBytes + std::size_t(r) * m_rowBytes;
    }

    AreaGeometry m_geometry;
    int m_planeCount = 0;
    int m_rowBytes = 0;
    std::size_t m_planeBytes = 0;
    std::vector<std::uint8_t> m_areaMask;
    std::vector<std::uint8_t> m_bytes;
};
