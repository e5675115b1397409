#include "tests/plugins/colour_text/colour_text_reference_support.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace colourref {

namespace {

// The LED face's letters: five dot columns and seven rows above the baseline; each cell is six
// dots wide and eight high.
const std::map<QChar, std::vector<std::string>> kLetters = {
    {u'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {u'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {u'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
};

struct Glyph
{
    int width = 0;
    int height = 0;
    std::vector<unsigned> dots; // colour bits per pixel, rows of width
    unsigned at(int row, int column) const { return dots[std::size_t(row * width + column)]; }
};

Glyph glyphOf(QChar letter, const Run& run)
{
    const std::vector<std::string>& rows = kLetters.at(letter);
    Glyph glyph;
    glyph.width = 6 * run.dotSize;
    glyph.height = 8 * run.dotSize;
    glyph.dots.assign(std::size_t(glyph.width * glyph.height), 0);
    for (int r = 0; r < glyph.height; ++r)
        for (int c = 0; c < glyph.width; ++c) {
            const int row = r / run.dotSize;
            const int column = c / run.dotSize;
            if (row < 7 && column < 5 && rows[std::size_t(row)][std::size_t(column)] == '#')
                glyph.dots[std::size_t(r * glyph.width + c)] = run.colourPlanes;
        }
    return glyph;
}

struct Geometry
{
    int x0, y0, w0, h0, lead, rowBytes, planes;
    int frameLength() const { return planes * h0 * rowBytes; }
};

Geometry geometryOf(const Area& area)
{
    Geometry g{};
    g.x0 = area.x + area.border;
    g.y0 = area.y + area.border;
    g.w0 = area.width - 2 * area.border;
    g.h0 = area.height - 2 * area.border;
    g.lead = g.x0 % 8;
    g.rowBytes = (g.lead + g.w0 + 7) / 8;
    g.planes = area.colorType + 1;
    return g;
}

// A frame picture of the inner area: colour bits per dot.
using Picture = std::vector<std::vector<unsigned>>;

void drawGlyph(Picture& picture, const Glyph& glyph, int left, int top)
{
    for (int r = 0; r < glyph.height; ++r)
        for (int c = 0; c < glyph.width; ++c) {
            const int row = top + r;
            const int column = left + c;
            if (row >= 0 && row < int(picture.size()) && column >= 0 &&
                column < int(picture[0].size()))
                picture[std::size_t(row)][std::size_t(column)] = glyph.at(r, c);
        }
}

std::vector<Glyph> fittingGlyphs(const Area& area, const std::vector<Run>& runs)
{
    const Geometry g = geometryOf(area);
    std::vector<Glyph> glyphs;
    int running = area.border;
    for (const Run& run : runs)
        for (QChar letter : run.text) {
            Glyph glyph = glyphOf(letter, run);
            running += glyph.width;
            if (running >= g.w0)
                return glyphs;
            glyphs.push_back(glyph);
        }
    return glyphs;
}

// Where glyph k stands in frame p, in inner columns; nullopt-like -100000 when it is not drawn.
constexpr int kHidden = -100000;

std::vector<int> placements(const Area& area, const std::vector<Glyph>& glyphs, int p)
{
    const Geometry g = geometryOf(area);
    const int frames = area.pages;
    std::vector<int> columns;
    int x = 0;
    for (const Glyph& glyph : glyphs) {
        columns.push_back(x);
        x += glyph.width;
    }
    const auto n = std::int64_t(glyphs.size());
    switch (area.effect) {
    case 9:
        if (!(p < 30 && p % 10 < 5))
            std::fill(columns.begin(), columns.end(), kHidden);
        break;
    case 10:
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (!(p == 0 || 30 * std::int64_t(k) < (p - 1) * n))
                columns[k] = kHidden;
        break;
    case 7: {
        if (frames <= 1)
            break;
        // Each glyph travels from the row's right end, in turn; the row is whole bytes wide.
        const int rowBits = 8 * g.rowBytes;
        std::int64_t total = 0;
        for (int column : columns)
            total += rowBits - (g.lead + column);
        const std::int64_t done = total * p; // in 1 / (F - 1) dots
        std::int64_t reach = 0;
        bool moving = false;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (moving) {
                columns[k] = kHidden;
                continue;
            }
            reach += rowBits - (g.lead + columns[k]);
            if (done < reach * (frames - 1)) {
                columns[k] += int((reach * (frames - 1) - done) / (frames - 1));
                moving = true;
            }
        }
        break;
    }
    default:
        break;
    }
    return columns;
}

Picture framePicture(const Area& area, const std::vector<Glyph>& glyphs, int p)
{
    const Geometry g = geometryOf(area);
    Picture picture(std::size_t(g.h0), std::vector<unsigned>(std::size_t(g.w0), 0));
    int tallest = 0;
    for (const Glyph& glyph : glyphs)
        tallest = std::max(tallest, glyph.height);
    const int top = tallest < g.h0 ? g.h0 / 2 - tallest / 2 : 0;
    const std::vector<int> columns = placements(area, glyphs, p);
    for (std::size_t k = 0; k < glyphs.size(); ++k)
        if (columns[k] != kHidden)
            drawGlyph(picture, glyphs[k], columns[k], top);
    return picture;
}

bool lit(const Picture& picture, int row, int column)
{
    return row >= 0 && row < int(picture.size()) && column >= 0 &&
           column < int(picture[0].size()) && picture[std::size_t(row)][std::size_t(column)] != 0;
}

Picture hollowed(const Picture& picture)
{
    Picture result = picture;
    for (int r = 0; r < int(picture.size()); ++r)
        for (int c = 0; c < int(picture[0].size()); ++c)
            if (lit(picture, r, c - 1) && lit(picture, r, c + 1) && lit(picture, r - 1, c) &&
                lit(picture, r + 1, c) && r > 0 && c > 0 && r + 1 < int(picture.size()) &&
                c + 1 < int(picture[0].size()))
                result[std::size_t(r)][std::size_t(c)] = 0;
    return result;
}

Picture stroked(const Picture& picture, unsigned colour)
{
    Picture result = picture;
    for (int r = 0; r < int(picture.size()); ++r)
        for (int c = 0; c < int(picture[0].size()); ++c) {
            if (lit(picture, r, c))
                continue;
            bool near = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    near = near || lit(picture, r + dr, c + dc);
            if (near)
                result[std::size_t(r)][std::size_t(c)] = colour;
        }
    return result;
}

QByteArray frameBytes(const Area& area, const Picture& picture, bool send)
{
    const Geometry g = geometryOf(area);
    QByteArray frame(g.frameLength(), '\0');
    // The send data of a full-colour screen with exchanged lines holds red, blue, green.
    const bool swapped = send && area.swapGreenBlue && g.planes == 3;
    for (int plane = 0; plane < g.planes; ++plane) {
        const int slot = swapped && plane > 0 ? 3 - plane : plane;
        for (int r = 0; r < g.h0; ++r)
            for (int c = 0; c < g.w0; ++c) {
                if ((picture[std::size_t(r)][std::size_t(c)] & (1u << plane)) == 0)
                    continue;
                const int bit = g.lead + c;
                char& byte = frame[slot * g.h0 * g.rowBytes + r * g.rowBytes + bit / 8];
                byte = char(byte | (0x80 >> (bit % 8)));
            }
    }
    return frame;
}

void appendWord(QByteArray& bytes, int value)
{
    bytes.append(char(value >> 8)).append(char(value));
}

QByteArray header(const Area& area, bool send)
{
    const Geometry g = geometryOf(area);
    QByteArray bytes;
    if (send) {
        bytes.append('\0').append(char(0xC9));
        appendWord(bytes, area.speed + 4);
        bytes.append('\0').append('\1').append(char(area.delay & 0xFF));
        appendWord(bytes, area.pages + 1);
        bytes.append('\2');
        appendWord(bytes, area.enablePlayTimes ? area.playTimes : 0xFFFF);
        bytes.append(QByteArray(8, '\0'));
        return bytes;
    }
    appendWord(bytes, g.x0);
    appendWord(bytes, g.y0);
    appendWord(bytes, g.w0);
    appendWord(bytes, g.h0);
    appendWord(bytes, g.frameLength() >> 16);
    appendWord(bytes, g.frameLength());
    bytes.append(char(area.delay & 0xFF));
    appendWord(bytes, area.speed + 4);
    bytes.append(char(area.effect));
    appendWord(bytes, area.playTimes >> 16);
    appendWord(bytes, area.playTimes);
    bytes.append(char(area.enablePlayTimes)).append('\0');
    return bytes;
}

unsigned strokePlanes(int index)
{
    static const unsigned kPlanes[] = {1, 2, 3, 4, 5, 6, 7};
    return index >= 0 && index < 7 ? kPlanes[index] : 0;
}

} // namespace

QByteArray expectedBlock(const Area& area, const std::vector<Run>& runs, bool send)
{
    const std::vector<Glyph> glyphs = fittingGlyphs(area, runs);
    QByteArray bytes = header(area, send);
    for (int slot = 0; slot <= area.pages; ++slot) {
        // The controller's last slot repeats the frame before it.
        const int p = send && slot == area.pages ? std::max(area.pages - 1, 0) : slot;
        Picture picture = framePicture(area, glyphs, p);
        if (area.hollow)
            picture = hollowed(picture);
        if (area.stroke && area.colorType > 0)
            picture = stroked(picture, strokePlanes(area.strokeColor));
        bytes += frameBytes(area, picture, send);
    }
    return bytes;
}

QByteArray rtfText(const std::vector<Run>& runs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 LX_Font;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                     "\\red255\\green255\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue255;"
                     "\\red0\\green255\\blue255;\\red255\\green255\\blue255;}\\pard\\ql ";
    for (const Run& run : runs) {
        rtf += "{\\f0\\fs" + QByteArray::number(run.dotSize * 12) + "\\cf" +
               QByteArray::number(run.colourPlanes) + " " + run.text.toLatin1() + "}";
    }
    rtf += "\\par}";
    return rtf;
}

} // namespace colourref
