#include "tests/plugins/text/render_test_support.h"

#include <algorithm>
#include <stdexcept>

namespace text_test {

namespace {

constexpr char kColourChars[] = ".rgybmcw"; // index = planes lit, bit 0 red

FakeRenderer* current = nullptr;

unsigned colourOf(char c)
{
    if (c == '#')
        return 1;
    for (unsigned colour = 0; colour < 8; ++colour) {
        if (kColourChars[colour] == c)
            return colour;
    }
    throw std::invalid_argument(std::string("no colour for '") + c + "'");
}

std::size_t byteAt(const AreaGeometry& geometry, int plane, int r, int c)
{
    return std::size_t(plane) * std::size_t(geometry.planeBytes()) +
           std::size_t(r) * std::size_t(geometry.rowBytes()) +
           std::size_t(geometry.bitOffset() + c) / 8;
}

std::uint8_t maskAt(const AreaGeometry& geometry, int c)
{
    return std::uint8_t(0x80u >> ((geometry.bitOffset() + c) % 8));
}

} // namespace

std::vector<std::uint8_t> planesOf(const AreaGeometry& geometry, int planeCount,
                                   const Picture& picture)
{
    std::vector<std::uint8_t> planes(std::size_t(geometry.planeBytes()) * std::size_t(planeCount));
    for (int r = 0; r < geometry.height && r < int(picture.size()); ++r) {
        for (int c = 0; c < geometry.width && c < int(picture[std::size_t(r)].size()); ++c) {
            const unsigned colour = colourOf(picture[std::size_t(r)][std::size_t(c)]);
            for (int plane = 0; plane < planeCount; ++plane) {
                if (colour & (1u << plane))
                    planes[byteAt(geometry, plane, r, c)] |= maskAt(geometry, c);
            }
        }
    }
    return planes;
}

Picture pictureOf(std::span<const std::uint8_t> page, const AreaGeometry& geometry, int planeCount)
{
    Picture picture;
    for (int r = 0; r < geometry.height; ++r) {
        std::string row;
        for (int c = 0; c < geometry.width; ++c) {
            unsigned colour = 0;
            for (int plane = 0; plane < planeCount; ++plane) {
                if (page[byteAt(geometry, plane, r, c)] & maskAt(geometry, c))
                    colour |= 1u << plane;
            }
            row += planeCount == 1 && colour ? '#' : kColourChars[colour];
        }
        // Bits before or after the content in the row's bytes.
        for (int plane = 0; plane < planeCount; ++plane) {
            for (int bit = 0; bit < geometry.rowBytes() * 8; ++bit) {
                const int c = bit - geometry.bitOffset();
                if (c >= 0 && c < geometry.width)
                    continue;
                const std::size_t at = std::size_t(plane) * std::size_t(geometry.planeBytes()) +
                                       std::size_t(r) * std::size_t(geometry.rowBytes()) +
                                       std::size_t(bit / 8);
                if (page[at] & (0x80u >> (bit % 8))) {
                    row += '!';
                    plane = planeCount;
                    break;
                }
            }
        }
        picture.push_back(row);
    }
    return picture;
}

FakeRenderer::FakeRenderer()
    : m_previous(current)
{
    m_table.RenderPlanes = &FakeRenderer::render;
    current = this;
}

FakeRenderer::~FakeRenderer()
{
    current = m_previous;
}

EditorRenderResult* FakeRenderer::render(QWidget*, int page, EditorItemRecord* record)
{
    FakeRenderer& self = *current;
    self.askedPages.push_back(page);
    if (record)
        self.lastRecord = *record;
    if (self.pages.empty())
        return nullptr;
    self.m_answer.clear();
    if (page == -1) {
        for (const auto& bytes : self.pages)
            self.m_answer.insert(self.m_answer.end(), bytes.begin(), bytes.end());
    } else {
        const auto& bytes = self.pages.at(std::size_t(std::max(page, 1) - 1));
        self.m_answer = bytes;
    }
    self.m_result.result = 0;
    self.m_result.pageCount = page == -1 ? int(self.pages.size()) : 1;
    self.m_result.data = self.m_answer.data();
    self.m_result.length = self.emptyResult ? 0 : int(self.m_answer.size());
    return &self.m_result;
}

} // namespace text_test
