#pragma once

// The multi-colour text item as the controller and the preview receive it, in the three forms the
// program asks for: the send data (entry 4), the frame block the preview player plays (entry 10)
// and one frame drawn as LED dots (entry 12). No widgets: the text is read from the block's RTF.
//
// Every build renders all of its frames before it returns. A build that cannot finish (an area
// with nothing inside its border, a block too large to hold) gives nothing at all and a language
// key saying why, never a block with frames missing. A text the RTF reader cannot read whole is
// drawn as far as it was read; an empty text gives dark frames.
//
// User-interface thread only: the glyphs are drawn with the process's font database, which the
// program's private fonts are added to on first use.

#include "lxedit/rtf/rtf_reader.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/frames/colour_text_frame_geometry.h"
#include "plugins/item_frame/drawing/clock_preview.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct ColorTextItemParams;
struct FrameDataResult;
struct RegionContext;
struct RegionDisplayInfo;

namespace colour_text {

class PreviewBackgroundCache;

// The built-in effects without a language table to count them in.
constexpr int kBuiltInEffectCount = 14;
// The characters the editor holds at most, a paragraph mark counting as one.
constexpr int kMaxTextCharacters = 2000;

// The item's stored text (RTF) as the editor holds it: no more than kMaxTextCharacters of it is
// read, so that a block of a stored text of any length, its movie and its editor cost no more
// than the text the editor could hold (the result says "RtfTooLong" when more was left out).
RtfReadResult ReadItemText(QByteArrayView stored);

// Bytes before the first frame of each block.
constexpr int kFrameBlockHeaderBytes = 22;
constexpr int kSendBlockHeaderBytes = 20;

// The number of catalogue effects: the entries of the language list "ChromaglyphEffects" of the
// display's table (0 when it has none), kBuiltInEffectCount without a table. Effect indexes at or
// above it are movie effects, drawn by the effect movie.
int EffectCatalogueCount(const RegionDisplayInfo& display);

// The user's effect combinations that a build of a movie effect plays: the list handed in (the
// editor's, read when it loaded the item), or, when none is, the combinations file read once for
// the build. A build of a built-in effect reads nothing.
using EffectCombinations = std::vector<EffectCombination>;

// A finished block, or the reason there is none.
struct TextBlock
{
    std::vector<std::uint8_t> bytes; // empty when the build failed
    QString problemKey;              // the language key of the failure
    int slots = 0;                   // frames in the block: Pages + 1
    std::int64_t frameLength = 0;    // bytes of one frame

    bool ok() const { return !bytes.empty(); }
};

// The send data: the 20-byte header and frames 0..F (F = Pages), the last slot repeating frame
// F - 1 (frame 0 when F is 0); planes red, blue, green on a full-colour screen with bSwapBG.
TextBlock BuildSendBlock(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                         const RegionContext& context,
                         const EffectCombinations* combinations = nullptr);

// The frame block: the 22-byte header and frames 0..F, planes red, green, blue.
TextBlock BuildFrameBlock(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                          const RegionContext& context,
                          const EffectCombinations* combinations = nullptr);

// Entry 10: fills `out` with the display's colour type, zoom and screen size, and with the frame
// block (array new; the area frees it through entry 8) and F. When the block cannot be built
// the data pointer is null and the length and frame count 0. Returns the problem key, empty on
// success.
QString FillFrameData(FrameDataResult& out, const ColorTextItemParams& params,
                      const RegionDisplayInfo& display, const RegionContext& context,
                      const EffectCombinations* combinations = nullptr);

// Entry 12: frame 0 of the area, or for a movie effect the movie's view as it stands (the text
// laid out before the effect moves it), with its first background picture (`page` is not read),
// as LED dots of the inner area, w0 x zoom by h0 x zoom pixels in rows of 24-bit pixels padded to 4
// bytes; a lit LED shows its lit channels (red and green yellow on a two-colour screen), an
// unlit one grey. The rows belong to this object until its next call or
// its end; null and *outLength 0 when nothing can be drawn.
class PreviewDots
{
public:
    PreviewDots();
    ~PreviewDots();

    const std::uint8_t* draw(int page, const ColorTextItemParams& params,
                             const RegionDisplayInfo& display, const RegionContext& context,
                             int* outLength, const EffectCombinations* combinations = nullptr);
    // Forgets the backgrounds kept for the redraws: a picture replaced without the library file
    // being written again shows from the next area loaded.
    void forgetBackgrounds();

private:
    item_frame::ClockPreviewBuffer m_buffer;
    // The background is read again only when the item or its library changes.
    std::unique_ptr<PreviewBackgroundCache> m_backgrounds;
};

} // namespace colour_text
