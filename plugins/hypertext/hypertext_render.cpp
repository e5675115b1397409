#include "plugins/hypertext/hypertext_render.h"

#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/region_records.h"
#include "plugins/common/effect_lists.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include "plugin-api/picture_file.h"
#include <QImage>

#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace hypertext {

namespace {

using namespace areaheader;

// The controller counts display steps from a speed that leaves out its own four milliseconds.
constexpr int kSpeedAllowance_ms = 4;

void put16(std::uint8_t* at, int value)
{
    qToBigEndian(quint16(value), at);
}

void put32(std::uint8_t* at, std::uint32_t value)
{
    qToBigEndian(quint32(value), at);
}

int planeCountOf(int colorType)
{
    return std::clamp(colorType, 0, kMaxColourPlanes - 1) + 1;
}

bool isUsable(const AreaGeometry& geometry)
{
    return geometry.x >= 0 && geometry.y >= 0 && geometry.width > 0 && geometry.height > 0;
}

bool tooManyPixels(const QSize& size)
{
    return size.isValid() && std::int64_t(size.width()) * size.height() > kMaxPictureFramePixels;
}

// Which of `count` pixels light red, green and blue as `rules` light them, one bit each, the first
// pixel in the highest bit.
struct LitBits
{
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
};

inline LitBits litBits(const QRgb* pixels, int count, const PictureRules& rules)
{
    LitBits bits;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = pixels[i];
        const unsigned shown = (pixel & 0xFFFFFFu) != rules.background ? 1 : 0;
        bits.red = bits.red << 1 | (shown & unsigned(qRed(pixel) > rules.thresholdRed));
        bits.green = bits.green << 1 | (shown & unsigned(qGreen(pixel) > rules.thresholdGreen));
        bits.blue = bits.blue << 1 | (shown & unsigned(qBlue(pixel) > rules.thresholdBlue));
    }
    return bits;
}

// The picture's content columns into one frame's planes (zeroed), as `rules` light them. Each
// plane's bits are gathered a byte at a time and stored once, eight pixels at a time wherever the
// area covers the whole byte; the rules are a copy, which the stores into the planes cannot
// change, so they stay in registers.
void pictureToPlanes(const QImage& canvas, const AreaGeometry& geometry, const PictureRules rules,
                     std::uint8_t* frame)
{
    const int planes = planeCountOf(rules.colorType);
    const std::size_t planeBytes = std::size_t(geometry.planeBytes());
    const int offset = geometry.bitOffset();
    const int end = offset + geometry.width;
    // Plane indexes of green and blue; -1 where the screen has no such plane.
    const int greenPlane = rules.fullColourOrder ? 2 : (rules.colorType >= 1 ? 1 : -1);
    const int bluePlane = rules.fullColourOrder ? 1 : (rules.colorType == 2 ? 2 : -1);
    const auto planeRow = [&](int plane, int r) -> std::uint8_t* {
        if (plane < 0 || plane >= planes)
            return nullptr;
        return frame + std::size_t(plane) * planeBytes + std::size_t(r) * geometry.rowBytes();
    };
    for (int r = 0; r < geometry.height; ++r) {
        const auto* pixels = reinterpret_cast<const QRgb*>(canvas.constScanLine(r));
        std::uint8_t* redRow = planeRow(0, r);
        std::uint8_t* greenRow = planeRow(greenPlane, r);
        std::uint8_t* blueRow = planeRow(bluePlane, r);
        for (int bit = offset; bit < end;) {
            // The byte's first bits may belong to the area's left neighbour, its last ones lie
            // beyond the area's right edge.
            const int byteEnd = std::min((bit / 8 + 1) * 8, end);
            const LitBits lit = byteEnd - bit == 8 ? litBits(pixels + bit, 8, rules)
                                                   : litBits(pixels + bit, byteEnd - bit, rules);
            const int shift = 7 - (byteEnd - 1) % 8;
            const int byte = bit / 8;
            redRow[byte] |= std::uint8_t(lit.red << shift);
            if (greenRow)
                greenRow[byte] |= std::uint8_t(lit.green << shift);
            if (blueRow)
                blueRow[byte] |= std::uint8_t(lit.blue << shift);
            bit = byteEnd;
        }
    }
}

// Frames a picture may keep when each costs its planes and `pictureBytes` beside them.
int frameBudget(std::size_t frameBytes, std::size_t pictureBytes)
{
    const std::size_t perFrame = frameBytes + pictureBytes;
    return int(std::min<std::int64_t>(kMaxPictureBytes / std::int64_t(perFrame), INT_MAX));
}

// `pages`: the page count of a format whose pages are chosen by number (TIFF), else 0: the
// frames follow each other as they are read (GIF).
bool readFrame(QImageReader& reader, int index, int pages, QImage& frame)
{
    if (pages > 0 && (index >= pages || (index > 0 && !reader.jumpToImage(index))))
        return false;
    if (tooManyPixels(reader.size()) || !reader.read(&frame))
        return false;
    return !tooManyPixels(frame.size());
}

PageFrames emptyFrames(const AreaGeometry& geometry, int colorType)
{
    PageFrames frames;
    frames.frameBytes = isUsable(geometry) ? FrameBytes(geometry, colorType) : 0;
    return frames;
}

void swapGreenAndBlue(PageFrames& frames, std::size_t planeBytes)
{
    for (int i = 0; i < frames.frameCount; ++i) {
        std::uint8_t* frame = frames.data.data() + std::size_t(i) * frames.frameBytes;
        std::swap_ranges(frame + planeBytes, frame + 2 * planeBytes, frame + 2 * planeBytes);
    }
}

PictureRules pictureRules(const HypertextRenderContext& context, bool fullColour)
{
    const HyperTextItemParams& params = *context.params;
    PictureRules rules;
    rules.colorType = context.display->nColorType;
    rules.thresholdRed = params.scanValueR;
    rules.thresholdGreen = params.scanValueG;
    rules.thresholdBlue = params.scanValueB;
    rules.fullColourOrder = fullColour;
    rules.background = context.display->nImageColorIndex ? 0xFFFFFFu : 0u;
    return rules;
}

std::size_t pictureBytesOf(const AreaGeometry& geometry, int zoom)
{
    if (zoom < 1 || zoom > 3 || !isUsable(geometry))
        return 0;
    const std::size_t stride = (std::size_t(geometry.width) * zoom * 3 + 3) / 4 * 4;
    return stride * std::size_t(geometry.height) * std::size_t(zoom);
}

// The page's LEDs as the other areas show theirs on the canvas: a dot in each zoom x zoom cell,
// with dark gaps between the dots.
constexpr item_frame::ItemPluginTraits kPictureDots{
    .previewLength = item_frame::PreviewLengthRule::PaddedRows,
    .fullColourDot = item_frame::FullColourDotRule::LitChannelsOnly,
    .previewLeftAtContent = true};

// The LED dots of one frame's planes, pictureBytesOf bytes; empty when they cannot be drawn.
std::vector<std::uint8_t> drawPicture(std::span<const std::uint8_t> planes,
                                      const AreaGeometry& geometry, int colorType, int zoom)
{
    const std::vector<std::uint8_t> framePlanes(planes.begin(), planes.end());
    item_frame::ClockPreviewBuffer dots;
    int length = 0;
    const std::uint8_t* pixels =
        dots.expand(kPictureDots, framePlanes, {geometry.x, geometry.width, geometry.height},
                    planeCountOf(colorType) - 1, zoom, &length);
    if (pixels == nullptr)
        return {};
    return std::vector<std::uint8_t>(pixels, pixels + length);
}

PageFrames renderRichText(HypertextRenderContext& context, HyperTextPage& page, const QString* path,
                          int mode)
{
    context.layout.verticalAlign = page.valign;
    context.layout.continuousMode = ContinuousModeOf(page.dispEffect);
    return RenderRichTextPage(context.library, context.layout, path, mode, context.languageName);
}

// One page into frames: the picture or the rich text its file holds.
PageFrames renderPageFrames(HypertextRenderContext& context, int index, bool fullColour,
                            std::size_t pictureBytes, int richTextMode, bool fromEditor)
{
    HyperTextPage& page = context.params->pages[index];
    const AreaGeometry geometry = InnerGeometry(*context.params);
    const QString path = PageFilePath(page.FileName);
    const std::optional<std::int32_t> kind = PageKindOf(page.FileName);
    if (!kind)
        return emptyFrames(geometry, context.display->nColorType);
    if (*kind == kRichTextPage) {
        // The page editor is always handed the page's file: a new page has none yet, so the
        // editor opens empty, and the text the user confirms is written to it, not lost.
        const QString* source = fromEditor && richTextMode == 0 ? nullptr : &path;
        PageFrames frames = renderRichText(context, page, source, richTextMode);
        if (fullColour && planeCountOf(context.display->nColorType) == 3)
            swapGreenAndBlue(frames, std::size_t(geometry.planeBytes()));
        return frames;
    }
    return RenderPicture(path, geometry, pictureRules(context, fullColour),
                         *kind == kMultiFramePicture, pictureBytes);
}

bool hasPage(const HypertextRenderContext& context, int index)
{
    return context.params && context.display && context.params->pages && index >= 0 &&
           index < std::min(context.params->ItemCount, kHyperTextPageCount);
}

void appendPageHeader(std::vector<std::uint8_t>& bytes, const HyperTextPage& page, int frameCount,
                      bool still, int speedAllowance)
{
    std::uint8_t header[kAreaPageHeaderBytes] = {};
    header[0] = std::uint8_t(page.dispEffect);
    header[1] = std::uint8_t(page.clearEffect);
    put16(header + 2, page.dispSpeed + speedAllowance);
    put16(header + 4, page.clearSpeed + speedAllowance);
    header[6] = std::uint8_t(page.dwellTime);
    put16(header + 7, frameCount);
    header[9] = still ? 1 : 0;
    bytes.insert(bytes.end(), std::begin(header), std::end(header));
}

// Every page's header and frames; a page that renders nothing is one dark frame.
void appendPages(std::vector<std::uint8_t>& bytes, HypertextRenderContext& context, bool fullColour,
                 int speedAllowance)
{
    const AreaGeometry geometry = InnerGeometry(*context.params);
    const std::size_t frameBytes = FrameBytes(geometry, context.display->nColorType);
    for (int i = 0; hasPage(context, i); ++i) {
        const HyperTextPage& page = context.params->pages[i];
        const PageFrames frames = RenderPage(context, i, fullColour);
        const bool still = PageKindOf(page.FileName) == kMultiFramePicture && !frames.empty();
        appendPageHeader(bytes, page, std::max(frames.frameCount, 1), still, speedAllowance);
        if (frames.empty() || frames.frameBytes != frameBytes)
            bytes.resize(bytes.size() + frameBytes, 0);
        else
            bytes.insert(bytes.end(), frames.data.begin(), frames.data.end());
    }
}

PreviewKey previewKeyOf(const HypertextRenderContext& context)
{
    const HyperTextItemParams& params = *context.params;
    const RegionDisplayInfo& display = *context.display;
    return {InnerGeometry(params),
            params.SelectItem,
            {params.scanValueR, params.scanValueG, params.scanValueB},
            display.nColorType,
            display.nZoom,
            display.nImageColorIndex};
}

std::uint8_t* copyToPluginHeap(const std::vector<std::uint8_t>& bytes)
{
    auto* copy = new (std::nothrow) std::uint8_t[bytes.size()];
    if (copy)
        std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

} // namespace

int HypertextBorderWidth(const HyperTextItemParams& params)
{
    return params.border.BorderType ? params.border.WidthMagic : 0;
}

AreaGeometry InnerGeometry(const HyperTextItemParams& params)
{
    const int b = HypertextBorderWidth(params);
    return {params.rect.PointX + b, params.rect.PointY + b, params.rect.AreaW - 2 * b,
            params.rect.AreaH - 2 * b};
}

std::size_t FrameBytes(const AreaGeometry& geometry, int colorType)
{
    if (!isUsable(geometry))
        return 0;
    return std::size_t(geometry.planeBytes()) * std::size_t(planeCountOf(colorType));
}

int ContinuousModeOf(int displayEffect)
{
    if (displayEffect == kContinuousLeft || displayEffect == kContinuousRight)
        return 1;
    return displayEffect == kContinuousUp ? 2 : 0;
}

void UpdatePageLayout(TextLayout& layout, const HyperTextItemParams& params,
                      const RegionDisplayInfo& display)
{
    layout.borderWidth = HypertextBorderWidth(params);
    layout.x = params.rect.PointX;
    layout.y = params.rect.PointY;
    layout.width = params.rect.AreaW;
    layout.height = params.rect.AreaH;
    item_frame::setScreenWords(layout, display);
    layout.multiLine = 1;
}

std::span<const std::uint8_t> PageFrames::frame(int index) const
{
    if (index < 0 || index >= frameCount)
        return {};
    return std::span<const std::uint8_t>(data).subspan(std::size_t(index) * frameBytes, frameBytes);
}

PageFrames RenderPicture(const QString& path, const AreaGeometry& geometry,
                         const PictureRules& rules, bool allFrames, std::size_t pictureBytes)
{
    PageFrames frames = emptyFrames(geometry, rules.colorType);
    if (frames.frameBytes == 0)
        return frames;
    PictureFile file(path, kLargestPictureFile);
    frames.readFault = file.fault();
    QImageReader& reader = file.reader();
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    const QByteArray format = reader.format().toLower();
    // The TIFF reader finds a page by number only once it has counted its pages.
    const int pages = format == "tif" || format == "tiff" ? std::max(reader.imageCount(), 1) : 0;
    const int budget = frameBudget(frames.frameBytes, pictureBytes);
    // The bitmap is not cleared between frames: each frame is drawn over what the one before left.
    QImage canvas(geometry.rowBytes() * 8, geometry.height, QImage::Format_RGB32);
    if (canvas.isNull())
        return frames;
    canvas.fill(Qt::black);
    QImage picture;
    for (int i = 0; readFrame(reader, i, pages, picture); ++i) {
        if (frames.frameCount == budget) {
            frames.droppedFrames = std::max(reader.imageCount() - frames.frameCount, 1);
            break;
        }
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(geometry.bitOffset(), 0, geometry.width, geometry.height),
                              picture);
        }
        frames.data.resize(frames.data.size() + frames.frameBytes, 0);
        pictureToPlanes(canvas, geometry, rules,
                        frames.data.data() + frames.data.size() - frames.frameBytes);
        ++frames.frameCount;
        if (!allFrames)
            break;
    }
    return frames;
}

PageFrames RenderRichTextPage(const EditorFunctions* library, TextLayout& layout,
                              const QString* path, int mode, const QString& languageName)
{
    const AreaGeometry geometry{layout.x + layout.borderWidth, layout.y + layout.borderWidth,
                                layout.width - 2 * layout.borderWidth,
                                layout.height - 2 * layout.borderWidth};
    PageFrames frames = emptyFrames(geometry, layout.colorType);
    if (!library || !library->RenderFile || frames.frameBytes == 0)
        return frames;
    EditorFrameCache cache;
    const std::u16string pathText = path ? path->toStdU16String() : std::u16string();
    const std::u16string language = languageName.toStdU16String();
    // The frames are the library's buffer: they are copied out and handed back to it.
    const auto releaseFrames = qScopeGuard([&] {
        if (cache.data && library->FreeBuffer)
            library->FreeBuffer(cache.data);
    });
    if (!library->RenderFile(&cache, &layout, path ? pathText.c_str() : nullptr, mode,
                             language.c_str()))
        return frames;
    // Frames of another size than the area's would be read out of place: none are taken.
    if (!cache.valid || !cache.data || cache.frameCount < 1 ||
        std::int64_t(cache.length) !=
            std::int64_t(cache.frameCount) * std::int64_t(frames.frameBytes))
        return frames;
    frames.frameCount = cache.frameCount;
    frames.data.assign(cache.data, cache.data + cache.length);
    return frames;
}

std::vector<std::uint8_t> PlanesToPicture(const PageFrames& frames, int frame,
                                          const AreaGeometry& geometry, int colorType, int zoom)
{
    if (frames.frame(frame).size() != FrameBytes(geometry, colorType) ||
        pictureBytesOf(geometry, zoom) == 0)
        return {};
    return drawPicture(frames.frame(frame), geometry, colorType, zoom);
}

PageFrames RenderPage(HypertextRenderContext& context, int index, bool fullColour)
{
    if (!hasPage(context, index))
        return {};
    return renderPageFrames(context, index, fullColour, 0, 0, false);
}

OpenedPage OpenPage(HypertextRenderContext& context, int index, bool openInEditor, bool fromEditor)
{
    OpenedPage opened;
    if (!hasPage(context, index))
        return opened;
    HyperTextPage& page = context.params->pages[index];
    const std::optional<std::int32_t> kind = PageKindOf(page.FileName);
    if (kind)
        page.Type = *kind;
    opened.picture = kind && *kind != kRichTextPage;
    const AreaGeometry geometry = InnerGeometry(*context.params);
    const int colorType = context.display->nColorType;
    const int zoom = context.display->nZoom;
    const PageFrames frames = renderPageFrames(
        context, index, false, pictureBytesOf(geometry, zoom), openInEditor ? 1 : 0, fromEditor);
    if (kind == kRichTextPage)
        page.valign = context.layout.verticalAlign;
    opened.droppedFrames = frames.droppedFrames;
    opened.readFault = frames.readFault;
    const std::size_t frameBytes = FrameBytes(geometry, colorType);
    const std::size_t total = frames.data.size();
    // Frames laid out for another rectangle would be read out of place: the page keeps none.
    if (frames.empty() || pictureBytesOf(geometry, zoom) == 0 || total > std::size_t(INT_MAX) ||
        frames.frameBytes != frameBytes) {
        FreePagePictures(page);
        return opened;
    }
    // The page keeps its frames' planes, a small part of their canvas pictures: the preview draws
    // the picture of the one frame it shows. A page rendered again at the same size keeps its
    // buffer.
    if (page.pageBuffer == nullptr || std::size_t(page.pageBufferLength) != total) {
        FreePagePictures(page);
        page.pageBuffer = new (std::nothrow) std::uint8_t[total];
        if (!page.pageBuffer)
            return opened;
    }
    std::memcpy(page.pageBuffer, frames.data.data(), total);
    page.pageBufferLength = int(total);
    page.reserved = int(frameBytes);
    page.pageCount = frames.frameCount;
    page.currentPage = std::clamp(page.currentPage, 1, frames.frameCount);
    opened.rendered = true;
    return opened;
}

bool AddFirstPage(HypertextRenderContext& context)
{
    if (!context.params || !context.display || context.params->ItemCount > 0)
        return false;
    if (!HasRoomForPage(*context.params))
        return false;
    const QString name = CreateNextPageFile(PageNames(*context.params));
    if (name.isEmpty() || AppendPage(*context.params, name))
        return false;
    OpenPage(context, context.params->ItemCount - 1, false, true);
    return true;
}

std::vector<std::uint8_t> BuildSendBytes(HypertextRenderContext& context)
{
    std::vector<std::uint8_t> bytes;
    if (!context.params || !context.display)
        return bytes;
    const bool fullColour = context.display->nColorType == 2 && context.display->bSwapBG;
    appendPages(bytes, context, fullColour, kSpeedAllowance_ms);
    return bytes;
}

void BuildFrameBlock(FrameDataResult& out, HypertextRenderContext& context)
{
    out.data = nullptr;
    out.length = 0;
    if (!context.params || !context.display)
        return;
    const RegionDisplayInfo& display = *context.display;
    out.colorType = std::uint8_t(display.nColorType);
    out.zoom = display.nZoom;
    out.screenWidth = display.nScreenWidth;
    out.screenHeight = display.nScreenHeight;
    const AreaGeometry geometry = InnerGeometry(*context.params);
    std::vector<std::uint8_t> bytes(kAreaHeaderBytes, 0);
    bytes[kMode] = AreaDataBlock::kPaged;
    put16(bytes.data() + kX, geometry.x);
    put16(bytes.data() + kY, geometry.y);
    put16(bytes.data() + kWidth, geometry.width);
    put16(bytes.data() + kHeight, geometry.height);
    if (context.params->ItemCount <= 0) {
        appendPageHeader(bytes, NewPage(QString(), kRichTextPage), 1, false, 0);
        bytes.resize(bytes.size() + FrameBytes(geometry, display.nColorType), 0);
    } else {
        appendPages(bytes, context, false, 0);
    }
    if (bytes.size() > std::size_t(INT_MAX))
        return;
    put32(bytes.data() + kDataLength, std::uint32_t(bytes.size() - kAreaHeaderBytes));
    out.data = copyToPluginHeap(bytes);
    out.length = out.data ? int(bytes.size()) : 0;
}

std::vector<std::uint8_t> RenderPreviewPicture(HypertextRenderContext& context)
{
    if (!context.params || !context.display)
        return {};
    const HyperTextItemParams& params = *context.params;
    const AreaGeometry geometry = InnerGeometry(params);
    const int colorType = context.display->nColorType;
    const int zoom = context.display->nZoom;
    const int index = params.SelectItem;
    if (hasPage(context, index)) {
        HyperTextPage& page = context.params->pages[index];
        const PreviewKey key = previewKeyOf(context);
        if (!page.pageBuffer || context.renderedFor != key) {
            OpenPage(context, index, false, false);
            context.renderedFor = key;
        }
        const std::size_t frameBytes = FrameBytes(geometry, colorType);
        const std::size_t pictureBytes = pictureBytesOf(geometry, zoom);
        if (page.pageBuffer && page.reserved > 0 && std::size_t(page.reserved) == frameBytes &&
            pictureBytes > 0) {
            const int frames = page.pageBufferLength / page.reserved;
            page.pageCount = frames;
            page.currentPage = std::clamp(page.currentPage, 1, frames);
            const std::span<const std::uint8_t> shown(
                page.pageBuffer + std::size_t(page.currentPage - 1) * frameBytes, frameBytes);
            return drawPicture(shown, geometry, colorType, zoom);
        }
    }
    PageFrames dark = emptyFrames(geometry, colorType);
    dark.frameCount = 1;
    dark.data.assign(dark.frameBytes, 0);
    return PlanesToPicture(dark, 0, geometry, colorType, zoom);
}

} // namespace hypertext
