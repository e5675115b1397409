// The plug-in's own effects on the editor library's planes: hollow characters, the stroke, the
// area background, and the text end measured on a page. They work a row at a time on the bytes
// of the planes; bits outside the content stay clear.

#include "plugins/text/text_render.h"

#include <algorithm>

namespace text {

namespace {

constexpr int kPlaneByteShift[kMaxColourPlanes] = {0, 8, 16};

bool colourLightsPlane(std::uint32_t colour, int plane)
{
    return ((colour >> kPlaneByteShift[plane]) & 0xFFu) != 0;
}

// One page's planes seen as pixels of the content rectangle.
class PageView
{
public:
    PageView(std::span<std::uint8_t> page, const AreaGeometry& geometry, int planeCount)
        : m_bytes(page)
        , m_offset(geometry.bitOffset())
        , m_rowBytes(std::size_t(geometry.rowBytes()))
        , m_planeBytes(std::size_t(geometry.planeBytes()))
        , m_planeCount(planeCount)
    {}

    std::uint8_t* row(int plane, int r) const
    {
        return m_bytes.data() + std::size_t(plane) * m_planeBytes + std::size_t(r) * m_rowBytes;
    }
    // The planes of pixel (r, c) as bits: bit 0 the first plane.
    unsigned colourAt(int r, int c) const
    {
        unsigned colour = 0;
        for (int plane = 0; plane < m_planeCount; ++plane) {
            if (*byteOf(plane, r, c) & maskOf(c))
                colour |= 1u << plane;
        }
        return colour;
    }
    void setColour(int r, int c, unsigned colour) const
    {
        for (int plane = 0; plane < m_planeCount; ++plane) {
            std::uint8_t* byte = byteOf(plane, r, c);
            *byte = (colour & (1u << plane)) ? (*byte | maskOf(c)) : (*byte & ~maskOf(c));
        }
    }
    // The bits lit in any plane of row r.
    void litBits(int r, std::uint8_t* out) const
    {
        std::fill_n(out, m_rowBytes, std::uint8_t(0));
        for (int plane = 0; plane < m_planeCount; ++plane) {
            const std::uint8_t* bytes = row(plane, r);
            for (std::size_t i = 0; i < m_rowBytes; ++i)
                out[i] |= bytes[i];
        }
    }

private:
    std::uint8_t* byteOf(int plane, int r, int c) const
    {
        return row(plane, r) + std::size_t(m_offset + c) / 8;
    }
    std::uint8_t maskOf(int c) const { return std::uint8_t(0x80u >> ((m_offset + c) % 8)); }

    std::span<std::uint8_t> m_bytes;
    int m_offset = 0;
    std::size_t m_rowBytes = 0;
    std::size_t m_planeBytes = 0;
    int m_planeCount = 1;
};

bool firstColumnLit(std::span<const std::uint8_t> page, const AreaGeometry& geometry,
                    int planeCount, int r)
{
    const std::size_t at = std::size_t(r) * std::size_t(geometry.rowBytes());
    const std::uint8_t mask = std::uint8_t(0x80u >> geometry.bitOffset());
    for (int plane = 0; plane < planeCount; ++plane) {
        if (page[std::size_t(plane) * std::size_t(geometry.planeBytes()) + at] & mask)
            return true;
    }
    return false;
}

// The content's bits of a row.
std::vector<std::uint8_t> contentMask(const AreaGeometry& geometry)
{
    std::vector<std::uint8_t> mask(std::size_t(geometry.rowBytes()), 0);
    for (int c = 0; c < geometry.width; ++c) {
        const int bit = geometry.bitOffset() + c;
        mask[std::size_t(bit / 8)] |= std::uint8_t(0x80u >> (bit % 8));
    }
    return mask;
}

// A walk along one line of pixels (a row or a column) that keeps the first and the last pixel of
// every run of lit pixels and clears the inner ones. `keepsRunStart` decides for a run's first
// pixel, `keepsInner` for a pixel inside a run; a run that reaches the end of the line continues
// beyond it, so its last pixel is not restored.
template<class At, class KeepsStart, class KeepsInner>
void thinRuns(int length, At at, KeepsStart keepsRunStart, KeepsInner keepsInner,
              const PageView& view)
{
    bool inRun = false;
    bool firstRun = true;
    int saved = -1; // the last cleared pixel of the run
    unsigned savedColour = 0;
    for (int i = 0; i < length; ++i) {
        const auto [r, c] = at(i);
        const unsigned colour = view.colourAt(r, c);
        if (!inRun) {
            if (colour == 0)
                continue;
            inRun = true;
            saved = -1;
            if (!keepsRunStart(i, firstRun))
                view.setColour(r, c, 0);
            firstRun = false;
        } else if (colour != 0) {
            if (keepsInner(i))
                continue;
            saved = i;
            savedColour = colour;
            view.setColour(r, c, 0);
        } else {
            inRun = false;
            if (saved >= 0) {
                const auto [sr, sc] = at(saved);
                view.setColour(sr, sc, savedColour);
            }
        }
    }
}

} // namespace

void ApplyHollow(std::span<std::uint8_t> page, std::span<const std::uint8_t> nextPage,
                 const AreaGeometry& geometry, int planeCount, int continuousMode,
                 std::vector<std::uint8_t>& carry)
{
    const int width = geometry.width;
    const int height = geometry.height;
    if (width <= 0 || height <= 0)
        return;
    carry.resize(std::size_t(height), 1);
    const PageView view(page, geometry, planeCount);
    // Whether the next page of a moving line starts dark in a row, and this page ends dark: a
    // glyph cut by the page edge keeps no outline there.
    std::vector<std::uint8_t> nextStartsDark(std::size_t(height), 1);
    std::vector<std::uint8_t> endsDark(std::size_t(height), 1);
    const bool hasNext = nextPage.size() >= page.size();
    for (int r = 0; r < height; ++r) {
        if (hasNext)
            nextStartsDark[std::size_t(r)] = !firstColumnLit(nextPage, geometry, planeCount, r);
        endsDark[std::size_t(r)] = view.colourAt(r, width - 1) == 0;
    }

    std::vector<std::uint8_t> columnsCopy(page.begin(), page.end());
    const PageView columns(columnsCopy, geometry, planeCount);
    const bool carried = continuousMode == 1;
    for (int r = 0; r < height; ++r) {
        const bool previousEndedDark = carry[std::size_t(r)] != 0;
        const bool nextStarts = nextStartsDark[std::size_t(r)] != 0;
        thinRuns(
            width,
            [r](int i) {
                return std::pair{r, i};
            },
            [&](int i, bool firstRun) {
                return !(firstRun && i == 0) || (carried && previousEndedDark);
            },
            [&](int i) { return carried && i == width - 1 && nextStarts; }, view);
    }
    for (int c = 0; c < width; ++c) {
        thinRuns(
            height,
            [c](int i) {
                return std::pair{i, c};
            },
            [](int, bool) { return true; }, [](int) { return false; }, columns);
    }
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] |= columnsCopy[i];
    carry = std::move(endsDark);
}

void ApplyStroke(std::span<std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                 std::uint32_t colour)
{
    if (planeCount < 2 || colour == 0 || geometry.width <= 0 || geometry.height <= 0)
        return;
    const PageView view(page, geometry, planeCount);
    const std::size_t rowBytes = std::size_t(geometry.rowBytes());
    const std::vector<std::uint8_t> content = contentMask(geometry);
    // Each row's lit pixels widened by one to both sides, for the previous, this and the next
    // row; taken from the page before any outline is drawn.
    std::vector<std::uint8_t> above(rowBytes), here(rowBytes), below(rowBytes), lit(rowBytes);
    const auto widened = [&](int r, std::vector<std::uint8_t>& out) {
        std::fill(out.begin(), out.end(), std::uint8_t(0));
        if (r < 0 || r >= geometry.height)
            return;
        view.litBits(r, lit.data());
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const unsigned left = i > 0 ? unsigned(lit[i - 1]) << 7 : 0u;
            const unsigned right = i + 1 < rowBytes ? unsigned(lit[i + 1]) >> 7 : 0u;
            out[i] =
                std::uint8_t((lit[i] | (lit[i] >> 1) | (lit[i] << 1) | left | right) & content[i]);
        }
    };
    widened(-1, above);
    widened(0, here);
    for (int r = 0; r < geometry.height; ++r) {
        widened(r + 1, below);
        view.litBits(r, lit.data());
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::uint8_t outline = (above[i] | here[i] | below[i]) & ~lit[i] & content[i];
            for (int plane = 0; plane < planeCount; ++plane) {
                if (colourLightsPlane(colour, plane))
                    view.row(plane, r)[i] |= outline;
            }
        }
        std::swap(above, here);
        std::swap(here, below);
    }
}

void FillAreaBackground(std::span<std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                        std::uint32_t colour)
{
    if (planeCount < 2 || geometry.width <= 0 || geometry.height <= 0)
        return;
    const PageView view(page, geometry, planeCount);
    const std::size_t rowBytes = std::size_t(geometry.rowBytes());
    const std::vector<std::uint8_t> content = contentMask(geometry);
    std::vector<std::uint8_t> lit(rowBytes);
    for (int r = 0; r < geometry.height; ++r) {
        view.litBits(r, lit.data());
        for (int plane = 0; plane < planeCount; ++plane) {
            if (!colourLightsPlane(colour, plane))
                continue;
            std::uint8_t* bytes = view.row(plane, r);
            for (std::size_t i = 0; i < rowBytes; ++i)
                bytes[i] |= content[i] & ~lit[i];
        }
    }
}

int MeasureTextEnd(std::span<const std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                   std::uint32_t background)
{
    if (geometry.width <= 0 || geometry.height <= 0)
        return 1;
    const std::size_t rowBytes = std::size_t(geometry.rowBytes());
    const std::size_t planeBytes = std::size_t(geometry.planeBytes());
    const std::vector<std::uint8_t> content = contentMask(geometry);
    int last = -1; // the bit of the row, counted from the row's first byte
    for (int r = 0; r < geometry.height; ++r) {
        for (std::size_t i = rowBytes; i-- > 0;) {
            std::uint8_t differs = 0;
            for (int plane = 0; plane < planeCount; ++plane) {
                const std::uint8_t expected = colourLightsPlane(background, plane) ? 0xFF : 0;
                differs |= page[std::size_t(plane) * planeBytes + std::size_t(r) * rowBytes + i] ^
                           expected;
            }
            differs &= content[i];
            if (differs == 0)
                continue;
            int bit = 7;
            while (!(differs & (0x80u >> bit)))
                --bit;
            last = std::max(last, int(i) * 8 + bit);
            break;
        }
    }
    return last < 0 ? 1 : last - geometry.bitOffset() + 1;
}

} // namespace text
