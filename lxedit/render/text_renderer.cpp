#include "lxedit/render/text_renderer.h"

#include "lxedit/render/laid_out_text.h"
#include "lxedit/render/plane_geometry.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kMinStretchPercent = 1;
constexpr int kMaxStretchPercent = 1000;
// Rows of text painted at once, in pixels: bounds the drawing image whatever the stretch. A chunk
// of a megabyte stays in the processor's cache while it is filled, painted and read, and its
// memory is reused from one chunk to the next instead of being taken fresh from the system.
constexpr qint64 kPaintChunkPixels = qint64(256) * 1024;

// The stretched picture's rows: text row y starts at stretched row ceil(y * percent / 100), and
// stretched row Y shows text row floor(Y * 100 / percent).
struct Stretch
{
    int percent = 100;

    qint64 scaled(qint64 row) const { return (row * percent + 99) / 100; }
    qint64 source(qint64 scaledRow) const { return scaledRow * 100 / percent; }
};

// One page: the text's columns [left, left + width) and stretched rows [scaledTop, scaledBottom),
// with stretched row scaledTop landing on content row destTop.
struct PageSource
{
    int left = 0;
    int width = 0;
    qint64 scaledTop = 0;
    qint64 scaledBottom = 0;
    qint64 destTop = 0;
};

struct PagePlan
{
    std::vector<PageSource> pages;
    bool overflow = false;
    bool capped = false; // lines were left over when the page cap was reached
};

qint64 alignedTop(qint64 blockHeight, const EditorItemRecord& layout, int height)
{
    const qint64 shown = std::min<qint64>(blockHeight, height);
    switch (layout.verticalAlign) {
    case kEditorAlignTop:
        return 0;
    case kEditorAlignBottom:
        return height - shown;
    default:
        return (height - shown) / 2;
    }
}

// Draws pages from the laid-out text. Rows are painted in chunks of at most kPaintChunkPixels;
// with paintAhead a chunk reaches past the page, so that the following pages of the same columns
// come from the chunk already painted (all pages of a text in a few paints instead of one each).
// Without it a chunk reaches right of the page, so that pages across a line of text come from
// one chunk as well.
class PageComposer
{
public:
    PageComposer(const LaidOutText& text, const PlaneGeometry& geometry, Stretch stretch,
                 bool paintAhead)
        : m_text(text)
        , m_geometry(geometry)
        , m_stretch(stretch)
        , m_paintAhead(paintAhead)
    {}

    PagePixels compose(const PageSource& source)
    {
        PagePixels pixels(source.width, m_geometry.height);
        for (int row = 0; row < m_geometry.height; ++row) {
            const qint64 scaledRow = source.scaledTop + row - source.destTop;
            if (scaledRow < source.scaledTop || scaledRow >= source.scaledBottom)
                continue;
            const qint64 textRow = m_stretch.source(scaledRow);
            if (!chunkHolds(source, textRow)) {
                const qint64 lastRow =
                    m_paintAhead ? m_text.height() - 1
                                 : m_stretch.source(std::min(source.scaledBottom - 1,
                                                             source.scaledTop + m_geometry.height -
                                                                 1 - source.destTop));
                paintChunk(source, textRow, std::max<qint64>(1, lastRow - textRow + 1));
            }
            threshold(int(textRow - m_chunkTop), source.left - m_chunkLeft, pixels, row);
        }
        return pixels;
    }

private:
    bool chunkHolds(const PageSource& source, qint64 textRow) const
    {
        return !m_chunk.isNull() && source.left >= m_chunkLeft &&
               source.left + source.width <= m_chunkLeft + m_chunk.width() &&
               textRow >= m_chunkTop && textRow < m_chunkTop + m_chunk.height();
    }

    void paintChunk(const PageSource& source, qint64 textRow, qint64 rows)
    {
        qint64 width = source.width;
        if (!m_paintAhead) {
            const qint64 wide = kPaintChunkPixels / std::max<qint64>(1, rows);
            width = std::max<qint64>(width, std::min<qint64>(wide, m_text.width() - source.left));
        }
        const qint64 chunkRows = std::max<qint64>(1, kPaintChunkPixels / width);
        m_chunk = renderImage(int(width), int(std::min(chunkRows, rows)));
        m_chunkLeft = source.left;
        m_chunkTop = textRow;
        m_text.paint(m_chunk, m_chunkLeft, int(m_chunkTop));
    }

    void threshold(int chunkRow, int chunkColumn, PagePixels& pixels, int row) const
    {
        const auto* line =
            reinterpret_cast<const QRgb*>(m_chunk.constScanLine(chunkRow)) + chunkColumn;
        const int level = m_geometry.threshold;
        // The width and the row held apart from the bytes written, which the compiler must
        // otherwise read again after every byte: the loop then runs on many pixels at once.
        const int width = pixels.width;
        std::uint8_t* lit = &pixels.at(0, row);
        for (int column = 0; column < width; ++column) {
            const QRgb colour = line[column];
            lit[column] =
                std::uint8_t((qRed(colour) >= level ? 1 : 0) | (qGreen(colour) >= level ? 2 : 0) |
                             (qBlue(colour) >= level ? 4 : 0));
        }
    }

    const LaidOutText& m_text;
    const PlaneGeometry& m_geometry;
    Stretch m_stretch;
    bool m_paintAhead = false;
    QImage m_chunk;
    int m_chunkLeft = 0;
    qint64 m_chunkTop = 0;
};

// Wrapped text in pages of whole lines.
PagePlan linePages(const LaidOutText& text, const EditorItemRecord& layout,
                   const PlaneGeometry& geometry, Stretch stretch, int maxPages)
{
    PagePlan plan;
    const auto& lines = text.lines();
    std::size_t first = 0;
    while (first < lines.size()) {
        if (int(plan.pages.size()) == maxPages) {
            plan.overflow = plan.capped = true;
            break;
        }
        const qint64 top = stretch.scaled(lines[first].top);
        std::size_t last = first;
        while (last + 1 < lines.size() &&
               stretch.scaled(lines[last + 1].bottom) - top <= geometry.height)
            ++last;
        const qint64 bottom = stretch.scaled(lines[last].bottom);
        if (bottom - top > geometry.height)
            plan.overflow = true;
        plan.pages.push_back(
            {0, geometry.width, top, bottom,
             alignedTop(bottom - top, layout, geometry.height) + layout.verticalPosition});
        first = last + 1;
    }
    return plan;
}

// The whole text cut every H rows (wrapped) or every W columns (one line per paragraph).
PagePlan fixedFrames(const LaidOutText& text, const EditorItemRecord& layout,
                     const PlaneGeometry& geometry, Stretch stretch, int maxPages, bool down)
{
    PagePlan plan;
    const qint64 height = stretch.scaled(text.height());
    // Moving up, text pushed down by the vertical position still gets frames of its own.
    const qint64 extent =
        down ? height + std::max<qint64>(0, layout.verticalPosition) : qint64(text.width());
    const qint64 step = down ? geometry.height : geometry.width;
    qint64 count = std::max<qint64>(1, (extent + step - 1) / step);
    if (count > maxPages) {
        count = maxPages;
        plan.overflow = true;
    }
    if (!down && height > geometry.height)
        plan.overflow = true;
    const qint64 placed =
        down ? layout.verticalPosition
             : alignedTop(height, layout, geometry.height) + layout.verticalPosition;
    for (qint64 k = 0; k < count; ++k) {
        if (down)
            plan.pages.push_back({0, geometry.width, 0, height, placed - k * geometry.height});
        else
            plan.pages.push_back(
                {int(k * step), int(std::min(step, extent - k * step)), 0, height, placed});
    }
    return plan;
}

// One line per paragraph in pages across, each cut where no lit LED is (see the header). Finding
// the cuts draws the pages, so each page's pixels go to `onPage` (index, pixels, columns taken)
// as they are found; returns the page count and whether text was left out.
template<typename OnPage>
std::pair<int, bool> cutPagesAcross(const LaidOutText& text, const EditorItemRecord& layout,
                                    const PlaneGeometry& geometry, PageComposer& composer,
                                    Stretch stretch, int maxPages, OnPage onPage)
{
    const qint64 height = stretch.scaled(text.height());
    bool overflow = height > geometry.height;
    const qint64 placed = alignedTop(height, layout, geometry.height) + layout.verticalPosition;
    const int width = geometry.width;
    int left = 0;
    int count = 0;
    while (left < text.width()) {
        if (count == maxPages) {
            overflow = true;
            break;
        }
        // One column beyond the page tells whether a cut at W splits a character.
        const int drawn = std::min(width + 1, text.width() - left);
        PagePixels pixels = composer.compose({left, drawn, 0, height, placed});
        int taken = std::min(width, drawn);
        int skipped = 0;
        if (drawn > width) {
            for (int k = width; k >= width - width / 2 && k >= 1; --k) {
                if (!pixels.columnLit(k)) {
                    taken = k;
                    skipped = 1;
                    break;
                }
            }
        }
        onPage(count, std::move(pixels), taken);
        left += taken + skipped;
        ++count;
    }
    return {count, overflow};
}

// How much of a text its pages can show: the renderer lays out no more of it. The last line laid
// out may still grow, so each rule waits until that line lies beyond what is shown.
LaidOutText::ShowLimit showLimit(const EditorItemRecord& layout, const PlaneGeometry& geometry,
                                 Stretch stretch, int maxPages, bool wrap)
{
    using Step = LaidOutText::FillStep;
    using Decision = LaidOutText::FillDecision;
    if (wrap && layout.continuousMode == 0) {
        return [=, &geometry](const LaidOutText& text) {
            const PagePlan plan = linePages(text, layout, geometry, stretch, maxPages);
            if (plan.capped)
                return Decision{Step::Stop};
            return Decision{Step::More, double(plan.pages.size()) / double(maxPages)};
        };
    }
    if (wrap) {
        // Moving up: frame k shows rows k x H - vpos to (k + 1) x H - vpos of the picture.
        const qint64 shownRows = qint64(maxPages) * geometry.height - layout.verticalPosition;
        return [=](const LaidOutText& text) {
            const qint64 top = stretch.scaled(text.lines().back().top);
            if (top >= shownRows)
                return Decision{Step::Stop};
            return Decision{Step::More, double(std::max<qint64>(top, 0)) / double(shownRows)};
        };
    }
    // One line per paragraph: once the block is H rows tall it stands at the vertical position,
    // and rows -vpos to H - vpos show; a page is at most W columns wide, plus the dark column
    // between pages.
    const qint64 shownRows =
        std::max<qint64>(geometry.height, qint64(geometry.height) - layout.verticalPosition);
    const qint64 shownColumns = qint64(maxPages) * (geometry.width + 1) + geometry.width;
    return [=](const LaidOutText& text) {
        if (stretch.scaled(text.lines().back().top) >= shownRows)
            return Decision{Step::Stop};
        return Decision{text.lastParagraphWidth() >= shownColumns ? Step::SkipParagraph
                                                                  : Step::More};
    };
}

int clampedPage(int page, int count)
{
    return page == -1 ? -1 : std::clamp(page, 1, count) - 1;
}

} // namespace

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

const LaidOutText& TextRenderer::laidOut(const RichDocument& text, const LayoutKey& key,
                                         const LaidOutText::ShowLimit& limit)
{
    if (!m_key || !(m_key->layout == key) || !(m_key->text == text)) {
        m_laidOut = std::make_unique<LaidOutText>(text, key.width, key.wrap, limit);
        m_key = CacheKey{text, key};
    }
    return *m_laidOut;
}

std::optional<RenderedPlanes> TextRenderer::render(const RichDocument& text,
                                                   const EditorItemRecord& layout, int page)
{
    const std::optional<PlaneGeometry> geometry = PlaneGeometry::of(layout);
    if (!geometry)
        return std::nullopt;
    const Stretch stretch{int(std::clamp<qint64>(qint64(100) + layout.verticalStretch,
                                                 kMinStretchPercent, kMaxStretchPercent))};
    const int maxPages =
        int(std::min<qint64>(kEditorMaxPages, kMaxRenderBytes / geometry->pageBytes()));
    const bool wrap =
        layout.continuousMode == 2 || (layout.multiLine != 0 && layout.continuousMode != 1);
    const LayoutKey key{.width = geometry->width,
                        .wrap = wrap,
                        .height = geometry->height,
                        .stretchPercent = stretch.percent,
                        .verticalPosition = layout.verticalPosition,
                        .continuousMode = layout.continuousMode,
                        .maxPages = maxPages};
    const LaidOutText& laid =
        laidOut(text, key, showLimit(layout, *geometry, stretch, maxPages, wrap));
    PageComposer composer(laid, *geometry, stretch, page == -1 && wrap);

    RenderedPlanes rendered;
    if (!wrap && layout.continuousMode != 1) {
        // The page count is known only once every cut is found. One page asked for: the last
        // page up to it is kept, which is the last page when it lies beyond the text.
        const int wanted = std::max(page, 1) - 1;
        std::optional<std::pair<PagePixels, int>> kept;
        const auto [count, overflow] =
            cutPagesAcross(laid, layout, *geometry, composer, stretch, maxPages,
                           [&](int index, PagePixels pixels, int taken) {
                               if (page == -1)
                                   appendPlanes(pixels, taken, *geometry, rendered.data);
                               else if (index <= wanted)
                                   kept.emplace(std::move(pixels), taken);
                           });
        if (kept)
            appendPlanes(kept->first, kept->second, *geometry, rendered.data);
        rendered.result = overflow || laid.textLeftOut() ? 1 : 0;
        rendered.pageCount = page == -1 ? count : 1;
        return rendered;
    }

    const PagePlan plan = layout.continuousMode == 0
                              ? linePages(laid, layout, *geometry, stretch, maxPages)
                              : fixedFrames(laid, layout, *geometry, stretch, maxPages, wrap);
    const int count = int(plan.pages.size());
    const int chosen = clampedPage(page, count);
    rendered.result = plan.overflow || laid.textLeftOut() ? 1 : 0;
    rendered.data.reserve(geometry->pageBytes() * (chosen < 0 ? count : 1));
    for (int i = 0; i < count; ++i) {
        if (chosen < 0 || chosen == i)
            appendPlanes(composer.compose(plan.pages[i]), plan.pages[i].width, *geometry,
                         rendered.data);
    }
    rendered.pageCount = chosen < 0 ? count : 1;
    return rendered;
}

std::optional<RenderedPlanes> renderPlanes(const RichDocument& text, const EditorItemRecord& layout,
                                           int page)
{
    TextRenderer renderer;
    return renderer.render(text, layout, page);
}
