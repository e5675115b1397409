#pragma once

// The editor's text drawn into the controller's bit planes (the layout of EditorRenderResult).
//
// The content rectangle is X = x + border, Y = y + border, W = width - 2 x border,
// H = height - 2 x border; a record with a negative border, W or H below 1, above 65535, a page
// above kMaxPagePixels LEDs, or a colour type outside 0..2 renders nothing (nullopt). A page is
// colorType + 1 planes (red, green, blue) of H rows; see PlaneGeometry for the rows.
//
// Drawing: see LaidOutText. An LED lights plane p when its red, green or blue channel reaches the
// record's textThreshold (1..255; anything else counts as 30). An empty text is one dark page.
//
// How the text becomes pages:
// - Wrapped (multiLine 1, or continuousMode 2): the text wraps at W.
//   continuousMode 0: pages of whole lines, filled greedily from the top; a line taller than H is
//   cut (result 1). Each page's lines are placed by verticalAlign within H (0 centred, 1 top,
//   2 bottom; other values centre).
//   continuousMode 2 (moving up): the whole text as one tall picture cut every H rows, the last
//   frame padded dark; no alignment.
// - One line per paragraph (multiLine 0, or continuousMode 1): paragraphs stacked, the block
//   placed by verticalAlign within H (text below H is cut, result 1); a paragraph narrower than
//   the widest, or than W, is aligned within that width.
//   continuousMode 0: pages across, each at most W columns, cut at the last column at or before W
//   that no lit LED touches (searching back at most W / 2 columns, else at W), so that characters
//   stay whole where they can; that dark column is on neither page.
//   continuousMode 1 (moving left or right): cut exactly every W columns, the last padded dark.
// - verticalPosition moves the text down that many rows (negative: up) after placement; what
//   leaves the content is cut. verticalStretch s scales the drawn text vertically by
//   (100 + s) / 100, each row repeated or dropped like the LEDs of a taller face; the scale is
//   kept within 1 % and 1000 %.
// - page: 1-based, clamped to 1..N; -1 gives all N pages. Beyond kEditorMaxPages pages, or beyond
//   kMaxRenderBytes of planes, the rest is dropped (result 1). result 1 speaks of the whole text,
//   also when one page is asked for; pageCount is the number of pages in data.
// - Only as much of the text is laid out as those pages can show, so that a text of any length
//   renders in the time its shown part takes: what lies beyond the last page, below the rows a
//   line-per-paragraph text shows, or right of the columns its pages can hold is never laid out
//   (result 1). Paragraphs that are not laid out do not widen the pages either.

#include "plugin-api/libraries/editor_library.h"

#include "lxedit/render/laid_out_text.h"
#include "lxedit/rtf/rich_document.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

struct RenderedPlanes
{
    std::int32_t result = 0;
    std::int32_t pageCount = 0;
    QByteArray data;
};

inline constexpr qint64 kMaxRenderBytes = qint64(256) * 1024 * 1024;

// Renders like renderPlanes and keeps the last text's layout, so that the pages of one text (or
// the same text again) are drawn without laying it out anew. User-interface thread only.
class TextRenderer
{
public:
    TextRenderer();
    ~TextRenderer();

    std::optional<RenderedPlanes> render(const RichDocument& text, const EditorItemRecord& layout,
                                         int page);

private:
    // What the layout of a text depends on, besides the text.
    struct LayoutKey
    {
        int width = 0;
        bool wrap = false;
        // What decides how much of the text can be shown.
        int height = 0;
        int stretchPercent = 100;
        std::int32_t verticalPosition = 0;
        std::int32_t continuousMode = 0;
        int maxPages = 0;

        bool operator==(const LayoutKey&) const = default;
    };
    const LaidOutText& laidOut(const RichDocument& text, const LayoutKey& key,
                               const LaidOutText::ShowLimit& limit);

    struct CacheKey
    {
        RichDocument text;
        LayoutKey layout;
    };
    std::optional<CacheKey> m_key;
    std::unique_ptr<LaidOutText> m_laidOut;
};

std::optional<RenderedPlanes> renderPlanes(const RichDocument& text, const EditorItemRecord& layout,
                                           int page);
