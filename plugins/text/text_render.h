#pragma once

// The text of a text area as LED bit planes, in the three forms the program asks for: the area's
// send data (entry 4), the frame block the preview plays (entry 10) and one page drawn as LED dots
// (entry 12). The editor library draws the glyphs; this file adds the plug-in's own effects on
// the planes it returns (hollow characters, a one-pixel stroke, an area background) and lays the
// results out. No widgets: the editor window is only handed on to the library.
//
// Planes are those of the editor library (plugin-api/libraries/editor_library.h): per page,
// colorType + 1 planes (red, green, blue) of the content rectangle inside the border, each of H
// rows of AreaGeometry::rowBytes() bytes keeping the screen's byte alignment.

#include "player/area_planes.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/libraries/editor_library.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QWidget;
struct FrameDataResult;
struct RegionContext;
struct RegionDisplayInfo;

namespace text {

// A colour of the stroke and background lists as a 24-bit value: the low byte stands for the red
// plane, the middle byte for green, the high byte for blue; a plane takes part when its byte is
// non-zero. Index 0..7: red, green, yellow, blue, orange, cyan, white, black; any other index 0.
std::uint32_t ColourListValue(int index);

// The border width the text keeps free: the block's border width when its border is on, else 0.
int TextBorderWidth(const TextItemParams& params);

// Fills `layout` from the block and the screen, as the editor library renders from it; nothing
// when `display` or `context` is null.
void UpdateTextLayout(TextLayout& layout, const TextItemParams& params,
                      const RegionDisplayInfo* display, const RegionContext* context);

// The content rectangle of a layout: X = x + b, y + b, W = width - 2b, H = height - 2b.
AreaGeometry ContentGeometry(const TextLayout& layout);

// What the renderer works with: the library, its editor window, the layout in use, the block in
// use, and the stroke and background colours of the last render.
struct TextRenderContext
{
    const EditorFunctions* functions = nullptr;
    QWidget* editor = nullptr;
    TextLayout* layout = nullptr;
    TextItemParams* params = nullptr;
    std::uint32_t strokeColour = 0;
    std::uint32_t backgroundColour = 0;
};

// Rendered pages with the plug-in's effects, a copy of the library's bytes.
struct TextPlanes
{
    std::int32_t result = 0; // the library's result word
    int pageCount = 0;
    int planeCount = 1;
    AreaGeometry geometry;
    std::vector<std::uint8_t> data; // pageCount pages of planeCount planes

    std::size_t planeBytes() const { return std::size_t(geometry.planeBytes()); }
    std::size_t pageBytes() const { return planeBytes() * std::size_t(planeCount); }
    std::span<std::uint8_t> page(int index);
    std::span<const std::uint8_t> page(int index) const;
};

// The plug-in's effects on one page (planeCount planes of `geometry`), exposed for the tests.
// Hollow keeps the outline of each glyph. `nextPage` is the following page of the same render
// (empty when there is none); `carry` holds one byte per row, all 1 before the first page, and
// passes the page's end flags on to the next page.
void ApplyHollow(std::span<std::uint8_t> page, std::span<const std::uint8_t> nextPage,
                 const AreaGeometry& geometry, int planeCount, int continuousMode,
                 std::vector<std::uint8_t>& carry);
// A one-pixel outline in `colour` around every lit pixel; lit pixels stay as they are. Nothing
// with one plane or a colour of 0.
void ApplyStroke(std::span<std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                 std::uint32_t colour);
// Every content pixel unlit in all planes takes `colour`; nothing with one plane.
void FillAreaBackground(std::span<std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                        std::uint32_t colour);
// The largest content column + 1 whose pixel differs from `background` on `page`, or 1 when none
// does.
int MeasureTextEnd(std::span<const std::uint8_t> page, const AreaGeometry& geometry, int planeCount,
                   std::uint32_t background);

// Renders `page` (1 = the first, -1 all pages) of the context's layout through the library and
// applies hollow, stroke and area background as the context's block asks. None without a
// library, layout or block, or when the library renders nothing.
std::optional<TextPlanes> RenderPlanes(TextRenderContext& context, int page);

// Counts the pages of the context's block into its pageCount, and keeps its currentPage within
// them, so that the page counter shows the real pages before any preview. False when nothing
// rendered.
bool CountPages(TextRenderContext& context);

// Entry 4: all pages, reordered to red, blue, green planes on a full-colour screen whose
// plane-order word is set. Stores the text end (the last page's, when the end-to-end byte is set;
// else kTextEndNotMeasured) into the block's textEffectParameter. None when nothing rendered.
std::optional<std::vector<std::uint8_t>> BuildSendBytes(TextRenderContext& context,
                                                        const RegionDisplayInfo& display);

// Entry 10: fills `out` with the screen values and a frame block (40-byte header, mode '0', then
// all pages' planes) allocated with new[]; data null and length 0 when nothing rendered. Stores
// the text end into the block's textEffectParameter as BuildSendBytes does.
void BuildFrameBlock(FrameDataResult& out, TextRenderContext& context,
                     const RegionDisplayInfo& display);

// Entry 12: page `page` (clamped to the pages there are) as LED dots at `zoom` view pixels per
// LED: zoom x H rows of ((zoom x W x 3 + 3) / 4) x 4 bytes, 24-bit pixels in red, green, blue
// byte order, top row first. Stores the page count into the block and the page shown into its
// currentPage. None when nothing rendered.
struct PreviewPicture
{
    std::vector<std::uint8_t> pixels;
    int pageCount = 0;
    int page = 1;
};
std::optional<PreviewPicture> RenderPreviewPixels(TextRenderContext& context, int page, int zoom);

} // namespace text
