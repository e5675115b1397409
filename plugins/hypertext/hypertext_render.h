#pragma once

// The pages of a hypertext area as LED bit planes, in the three forms the program asks for: the
// area's send data (entry 4), the paged frame block the preview plays (entry 10) and the selected
// page drawn as LED dots (entry 12); and the rendering of one page into frames, kept with the page
// for its preview (OpenPage) or handed back (RenderPage). No widgets.
//
// A frame is colorType + 1 planes (red, green, blue) of the content rectangle inside the border,
// each of H rows of AreaGeometry::rowBytes() bytes keeping the screen's byte alignment: content
// column c is bit (X mod 8) + c of its row, counted from the most significant bit.
//
// Pictures are read through PictureFile (plugin-api/picture_file.h), only regular files of at most
// kLargestPictureFile bytes. Pictures from the user's disk are not trusted: a frame of
// more than kMaxPictureFramePixels is not decoded, a picture with frames keeps those whose planes
// and canvas pictures fit in kMaxPictureBytes (the rest are counted as dropped), and a file that
// cannot be read, or breaks off, keeps the frames read before it; none at all plays as one dark
// frame.

#include "platform/small_file.h"
#include "player/area_planes.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/libraries/editor_library.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct FrameDataResult;
struct RegionContext;
struct RegionDisplayInfo;

namespace hypertext {

constexpr std::int64_t kMaxPictureFramePixels = 16 * 1024 * 1024;
constexpr std::int64_t kMaxPictureBytes = 256 * 1024 * 1024;

// The border width the pages keep free: the block's border width while its border is on, else 0.
int HypertextBorderWidth(const HyperTextItemParams& params);

// The content rectangle: X = x + b, Y = y + b, W = width - 2b, H = height - 2b.
AreaGeometry InnerGeometry(const HyperTextItemParams& params);

// Bytes of one frame of `geometry` on a screen of `colorType`.
std::size_t FrameBytes(const AreaGeometry& geometry, int colorType);

// The editor library's continuous mode of a display effect: 1 for moves left and right (202, 203),
// 2 for moving up (204), else 0.
int ContinuousModeOf(int displayEffect);

// Fills the layout the editor library renders page files with from the block and the screen:
// border, rectangle, dot size, colour type, the screen's five words, and the editor flag.
void UpdatePageLayout(TextLayout& layout, const HyperTextItemParams& params,
                      const RegionDisplayInfo& display);

// The frames of one rendered page (the render cache). Empty when the page rendered nothing.
struct PageFrames
{
    int frameCount = 0;
    std::size_t frameBytes = 0;
    std::vector<std::uint8_t> data; // frameCount frames
    // Frames of a picture left out because they did not fit kMaxPictureBytes.
    int droppedFrames = 0;
    // Why a picture's file was not read (platform/small_file.h); None when it was.
    FileReadFault readFault = FileReadFault::None;

    bool empty() const { return frameCount == 0; }
    std::span<const std::uint8_t> frame(int index) const;
};

// How a picture's pixels light the planes.
struct PictureRules
{
    int colorType = 0;
    // Thresholds of red, green and blue; a channel lights its plane when it is above its threshold.
    int thresholdRed = 0;
    int thresholdGreen = 0;
    int thresholdBlue = 0;
    // The controller's red, blue, green plane order of a full-colour screen.
    bool fullColourOrder = false;
    // Pixels of exactly this colour (white or black, 0xRRGGBB) stay dark.
    std::uint32_t background = 0;
};

// Per frame the picture (or every frame of a multi-frame picture, each drawn over the one before)
// stretched smoothly to W x H at bit column X mod 8 and turned into planes. `pictureBytes` is what
// the caller counts beside each frame (the canvas picture the preview draws of it) against
// kMaxPictureBytes.
PageFrames RenderPicture(const QString& path, const AreaGeometry& geometry,
                         const PictureRules& rules, bool allFrames, std::size_t pictureBytes = 0);

// A rich-text page through the editor library's RenderFile (mode 0 from the file `path`, mode 1
// in the page editor; a null path in mode 1 opens the text now in the editor). Empty without a
// library, or when the library renders nothing or frames of another size.
PageFrames RenderRichTextPage(const EditorFunctions* library, TextLayout& layout,
                              const QString* path, int mode, const QString& languageName);

// Frame `frame` (0-based) of `frames` as LED dots: W x zoom by H x zoom pixels, rows of 24-bit
// pixels (red, green, blue bytes) padded to a multiple of 4 bytes; a lit red LED is 255, 0, 0, two
// colours lit yellow, a full-colour LED its lit channels, an unlit LED grey (68, 68, 68). Each LED
// is a dot in its zoom x zoom cell (the top-left pixel at zoom 2, 2 x 2 pixels at zoom 3), the rest
// of the cell dark, as the other areas' pictures show their LEDs. Empty for a zoom outside 1..3 or
// a frame that is not there.
std::vector<std::uint8_t> PlanesToPicture(const PageFrames& frames, int frame,
                                          const AreaGeometry& geometry, int colorType, int zoom);

// What the frames the selected page keeps were rendered for; the preview renders them again
// when any of this changed.
struct PreviewKey
{
    AreaGeometry geometry;
    int page = -1;
    int thresholds[3] = {};
    int colorType = 0;
    int zoom = 0;
    int imageColorIndex = 0;

    bool operator==(const PreviewKey& other) const
    {
        return geometry.x == other.geometry.x && geometry.y == other.geometry.y &&
               geometry.width == other.geometry.width && geometry.height == other.geometry.height &&
               page == other.page && std::equal(thresholds, thresholds + 3, other.thresholds) &&
               colorType == other.colorType && zoom == other.zoom &&
               imageColorIndex == other.imageColorIndex;
    }
};

// What rendering works with: the bound block and screen, the editor library, the layout it
// renders page files with, and the user-interface language name the page editor is labelled in.
struct HypertextRenderContext
{
    HyperTextItemParams* params = nullptr;
    const RegionDisplayInfo* display = nullptr;
    const EditorFunctions* library = nullptr;
    TextLayout layout;
    QString languageName;
    // What the selected page's frames were last rendered for by the preview.
    PreviewKey renderedFor;
};

// Renders page `index` into frames for the data builders; its pictures stay as they are. The
// kind comes from the file's extension, whatever the block stored. `fullColour`: the controller's
// red, blue, green plane order.
PageFrames RenderPage(HypertextRenderContext& context, int index, bool fullColour);

// What OpenPage did.
struct OpenedPage
{
    bool rendered = false; // the page has frames
    bool picture = false;  // the page is a picture (the editor offers its colour filter)
    int droppedFrames = 0;
    FileReadFault readFault = FileReadFault::None; // a picture whose file was not read
};

// Renders page `index` and replaces what it keeps for its preview (HyperTextPage::pageBuffer,
// allocated with new[]) by its frames' planes: pageBufferLength = frames x reserved (one frame's
// bytes, FrameBytes); the preview draws the canvas picture of the frame it shows from them. A
// rich-text page is rendered from its file, or, when `openInEditor` is set, opened in the page
// editor on its file (empty while there is none), which writes the confirmed text to it; with
// `fromEditor` and without the page editor it renders nothing (a new page without text). The
// library's alignment word is kept in valign. The page's Type follows its extension. A page that
// renders nothing keeps no frames.
OpenedPage OpenPage(HypertextRenderContext& context, int index, bool openInEditor, bool fromEditor);

// An area bound without pages gets a first rich-text page at once: the next free page file,
// written as an empty page, rendered from the text now in the editor. False when the area has
// pages already, or the page or its file is refused.
bool AddFirstPage(HypertextRenderContext& context);

// Entry 4: every page, without the block header, each with its page header (speeds + 4 ms, at
// least one frame) and frames; in the red, blue, green order on a full-colour screen with bSwapBG.
// Empty without pages.
std::vector<std::uint8_t> BuildSendBytes(HypertextRenderContext& context);

// Entry 10: fills `out` with the screen values and a paged frame block (new[]) of every page, or
// of one blank page (display 0, clear 201, 30 ms, 20 ms, 3 s) for an area without pages. A page
// that renders nothing is one dark frame.
void BuildFrameBlock(FrameDataResult& out, HypertextRenderContext& context);

// Entry 12: the selected page's shown frame (previewFrame, 1-based, kept within its frames) as
// LED dots, drawn from the frames the page keeps, rendering the page when it keeps none or they
// were rendered for another rectangle, screen, zoom or thresholds; stores its frame count into the
// page's pageCount. One dark frame without pages or frames.
std::vector<std::uint8_t> RenderPreviewPicture(HypertextRenderContext& context);

} // namespace hypertext
