#pragma once

// A stand-in for the editor library's renderer, and pictures of planes written as text, so that
// the text item's effects and layouts are checked on exact bits.
//
// A picture is one string per content row, one character per pixel: '.' dark, and for the planes
// lit 'r' red, 'g' green, 'y' red and green, 'b' blue, 'm' red and blue, 'c' green and blue,
// 'w' all three; '#' is the same as 'r', and a lit pixel of a one-plane page reads as '#'.

#include "player/area_planes.h"
#include "plugin-api/libraries/editor_library.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace text_test {

using Picture = std::vector<std::string>;

// One page's planes (planeCount of them) of `geometry` holding `picture`.
std::vector<std::uint8_t> planesOf(const AreaGeometry& geometry, int planeCount,
                                   const Picture& picture);
// The picture of one page; bits outside the content show as '!' at the row's end.
Picture pictureOf(std::span<const std::uint8_t> page, const AreaGeometry& geometry, int planeCount);

// An editor library whose render entry answers `pages` (all of them for page -1, the one asked
// for otherwise, as a render of one page) and logs what it was asked. A table without pages
// answers null; `emptyResult` makes it answer a result of length 0. The table has no way to tell
// renderers apart: the one made last answers until it goes.
class FakeRenderer
{
public:
    FakeRenderer();
    ~FakeRenderer();
    FakeRenderer(const FakeRenderer&) = delete;
    FakeRenderer& operator=(const FakeRenderer&) = delete;

    const EditorFunctions* functions() const { return &m_table; }

    std::vector<std::vector<std::uint8_t>> pages;
    bool emptyResult = false;
    std::vector<int> askedPages;
    EditorItemRecord lastRecord;

private:
    static EditorRenderResult* render(QWidget* editor, int page, EditorItemRecord* record);

    FakeRenderer* m_previous = nullptr;
    EditorFunctions m_table{};
    std::vector<std::uint8_t> m_answer;
    EditorRenderResult m_result;
};

} // namespace text_test
