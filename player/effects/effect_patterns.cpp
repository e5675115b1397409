// Effects 22-27: staircases of rows (22, 23) or columns (24, 25) and the mosaic (26, 27).

#include "player/effects/effect_drawing_parts.h"
#include "player/effects/effect_steps.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace effect {

namespace {

constexpr int kStairRise = 7;
constexpr int kStairWidth = 8;
constexpr int kMosaicBand = 8;
constexpr int kMosaicPeriod = 16;

// The mathematical modulo, never negative, so every pixel of the mosaic is drawn.
int floorMod(int a, int n)
{
    return ((a % n) + n) % n;
}

// Step s copies lines o, o+7, o+14, ... (min(s, 7) + 1 of them), o = s for the first eight steps
// and 8s-49 after them; lines at or beyond `lines` are skipped.
void copyStaircase(int s, int lines, const std::function<void(int)>& copyLine)
{
    if (s < 0)
        return;
    const int first = s < kStairWidth ? s : kStairWidth * s - 49;
    const int count = std::min(s, kStairRise) + 1;
    for (int k = 0; k < count; ++k) {
        const int line = first + kStairRise * k;
        if (line >= lines)
            return;
        copyLine(line);
    }
}

// The columns (or, with byRows, the rows) of an 8-pixel band that step s of the mosaic copies:
// index mod 16 = s in even bands, (index - 8) mod 16 = s in odd ones.
bool mosaicPicks(int index, int band, int s)
{
    const int shift = band % 2 == 0 ? 0 : kMosaicBand;
    return floorMod(index - shift, kMosaicPeriod) == s;
}

void addColumn(std::vector<std::uint8_t>& mask, const AreaPlanes& planes, int c)
{
    const int position = planes.geometry().bitOffset() + c;
    mask[std::size_t(position / 8)] |= std::uint8_t(0x80U >> (position % 8));
}

// A row mask of the columns that `pick` selects.
std::vector<std::uint8_t> columnMask(const AreaPlanes& planes, const std::function<bool(int)>& pick)
{
    std::vector<std::uint8_t> mask(std::size_t(planes.rowBytes()), 0);
    for (int c = 0; c < planes.width(); ++c) {
        if (pick(c))
            addColumn(mask, planes, c);
    }
    return mask;
}

// 24, 25: the staircase's columns of step s, copied a row at a time through one mask rather than
// a pixel at a time down each column.
void drawColumnStaircase(int s, AreaPlanes& display, const AreaPlanes& source)
{
    std::vector<std::uint8_t> mask(std::size_t(display.rowBytes()), 0);
    bool any = false;
    copyStaircase(s, display.width(), [&](int c) {
        addColumn(mask, display, c);
        any = true;
    });
    if (!any)
        return;
    for (int r = 0; r < display.height(); ++r)
        display.copyMasked(r, source, r, mask.data());
}

// 26: in bands of 8 rows, the columns that the band's parity picks.
void drawMosaicColumns(int s, AreaPlanes& display, const AreaPlanes& source)
{
    const std::vector<std::uint8_t> masks[2] = {
        columnMask(display, [s](int c) { return mosaicPicks(c, 0, s); }),
        columnMask(display, [s](int c) { return mosaicPicks(c, 1, s); }),
    };
    for (int r = 0; r < display.height(); ++r)
        display.copyMasked(r, source, r, masks[(r / kMosaicBand) % 2].data());
}

// 27: in bands of 8 columns, the rows that the band's parity picks.
void drawMosaicRows(int s, AreaPlanes& display, const AreaPlanes& source)
{
    const std::vector<std::uint8_t> bands[2] = {
        columnMask(display, [](int c) { return (c / kMosaicBand) % 2 == 0; }),
        columnMask(display, [](int c) { return (c / kMosaicBand) % 2 == 1; }),
    };
    for (int r = 0; r < display.height(); ++r) {
        for (int parity = 0; parity < 2; ++parity) {
            if (mosaicPicks(r, parity, s))
                display.copyMasked(r, source, r, bands[parity].data());
        }
    }
}

} // namespace

void drawPattern(int code, int step, AreaPlanes& display, const AreaPlanes& source)
{
    const int last = stepCount(code, display.width(), display.height()) - 1;
    const auto copyRow = [&](int r) { display.copyRow(r, source, r); };
    switch (code) {
    case 22:
        return copyStaircase(step, display.height(), copyRow);
    case 23:
        return copyStaircase(last - step, display.height(), copyRow);
    case 24:
        return drawColumnStaircase(step, display, source);
    case 25:
        return drawColumnStaircase(last - step, display, source);
    case 26:
        return drawMosaicColumns(step, display, source);
    case 27:
        return drawMosaicRows(step, display, source);
    }
}

} // namespace effect
