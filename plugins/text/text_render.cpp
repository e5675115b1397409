#include "plugins/text/text_render.h"

#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <new>

namespace text {

namespace {

constexpr std::uint32_t kColourList[] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                         0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x000000};

// The preview's LED dots are those of the calendar: rows of exactly the padded width, and a
// full-colour dot shows its lit channels only.
constexpr item_frame::ItemPluginTraits kPreviewDots{
    .previewLength = item_frame::PreviewLengthRule::PaddedRows,
    .fullColourDot = item_frame::FullColourDotRule::LitChannelsOnly};

// The player counts display steps from a speed that leaves out its own four milliseconds.
constexpr int kSpeedAllowance_ms = 4;

using namespace areaheader;

void put16(std::uint8_t* at, int value)
{
    qToBigEndian(quint16(value), at);
}

void put32(std::uint8_t* at, std::uint32_t value)
{
    qToBigEndian(quint32(value), at);
}

int continuousModeOf(int displayEffect)
{
    if (displayEffect == kContinuousLeft || displayEffect == kContinuousRight)
        return 1;
    return displayEffect == kContinuousUp ? 2 : 0;
}

// The library's pages copied, when they are laid out as the content rectangle asks; a render
// whose size disagrees with the layout, or that would not fit a frame block, is refused.
std::optional<TextPlanes> copyRender(const EditorRenderResult& rendered, const TextLayout& layout)
{
    if (!rendered.data || rendered.length <= 0 || rendered.pageCount < 1 || layout.colorType < 0 ||
        layout.colorType >= kMaxColourPlanes)
        return std::nullopt;
    TextPlanes planes;
    planes.result = rendered.result;
    planes.pageCount = rendered.pageCount;
    planes.planeCount = layout.colorType + 1;
    planes.geometry = ContentGeometry(layout);
    const AreaGeometry& geometry = planes.geometry;
    if (geometry.x < 0 || geometry.y < 0 || geometry.width <= 0 || geometry.height <= 0)
        return std::nullopt;
    const long long total = (long long)planes.pageBytes() * planes.pageCount;
    if (total != rendered.length || total > INT_MAX - static_cast<long long>(kAreaHeaderBytes))
        return std::nullopt;
    planes.data.assign(rendered.data, rendered.data + rendered.length);
    return planes;
}

void applyEffects(TextPlanes& planes, TextRenderContext& context)
{
    const TextItemParams& params = *context.params;
    if (params.Hollow) {
        std::vector<std::uint8_t> carry(std::size_t(planes.geometry.height), 1);
        for (int i = 0; i < planes.pageCount; ++i) {
            const auto next =
                i + 1 < planes.pageCount ? planes.page(i + 1) : std::span<const std::uint8_t>();
            ApplyHollow(planes.page(i), next, planes.geometry, planes.planeCount,
                        context.layout->continuousMode, carry);
        }
    }
    if (params.Stroke) {
        context.strokeColour = ColourListValue(params.StrokeColor);
        for (int i = 0; i < planes.pageCount; ++i)
            ApplyStroke(planes.page(i), planes.geometry, planes.planeCount, context.strokeColour);
    }
    if (params.BackgroundColor) {
        context.backgroundColour = ColourListValue(params.indexBackgroundColor);
        for (int i = 0; i < planes.pageCount; ++i)
            FillAreaBackground(planes.page(i), planes.geometry, planes.planeCount,
                               context.backgroundColour);
    }
}

// The last page's text end when the text moves end to end, else the value the player skips.
int textEnd(const TextPlanes& planes, const TextItemParams& params)
{
    if (!params.NeedEndToEnd)
        return kTextEndNotMeasured;
    const std::uint32_t background = params.BackgroundColor && planes.planeCount > 1
                                         ? ColourListValue(params.indexBackgroundColor)
                                         : 0;
    return MeasureTextEnd(planes.page(planes.pageCount - 1), planes.geometry, planes.planeCount,
                          background);
}

// Green and blue change places on every page, for screens that take their planes in red, blue,
// green order.
void swapGreenAndBlue(TextPlanes& planes)
{
    const std::size_t planeBytes = planes.planeBytes();
    for (int i = 0; i < planes.pageCount; ++i) {
        auto page = planes.page(i);
        std::swap_ranges(page.begin() + planeBytes, page.begin() + 2 * planeBytes,
                         page.begin() + 2 * planeBytes);
    }
}

} // namespace

std::uint32_t ColourListValue(int index)
{
    if (index < 0 || index >= int(std::size(kColourList)))
        return 0;
    return kColourList[index];
}

int TextBorderWidth(const TextItemParams& params)
{
    return params.border.BorderType ? params.border.WidthMagic : 0;
}

void UpdateTextLayout(TextLayout& layout, const TextItemParams& params,
                      const RegionDisplayInfo* display, const RegionContext* context)
{
    if (!display || !context)
        return;
    layout.borderWidth = TextBorderWidth(params);
    layout.x = params.rect.PointX;
    layout.y = params.rect.PointY;
    layout.width = params.rect.AreaW;
    layout.height = params.rect.AreaH;
    layout.verticalAlign = params.VAlign;
    layout.continuousMode = continuousModeOf(params.ShowMode);
    layout.text = params.Content;
    layout.textLength = params.DataLength;
    item_frame::setScreenWords(layout, *display);
    layout.verticalPosition = params.VerticalPosition;
    layout.verticalStretch = params.StretchRate;
    layout.multiLine = params.MultiLine;
}

AreaGeometry ContentGeometry(const TextLayout& layout)
{
    const int b = layout.borderWidth;
    return {layout.x + b, layout.y + b, layout.width - 2 * b, layout.height - 2 * b};
}

std::span<std::uint8_t> TextPlanes::page(int index)
{
    return std::span<std::uint8_t>(data).subspan(std::size_t(index) * pageBytes(), pageBytes());
}

std::span<const std::uint8_t> TextPlanes::page(int index) const
{
    return std::span<const std::uint8_t>(data).subspan(std::size_t(index) * pageBytes(),
                                                       pageBytes());
}

std::optional<TextPlanes> RenderPlanes(TextRenderContext& context, int page)
{
    if (!context.functions || !context.functions->RenderPlanes || !context.layout ||
        !context.params)
        return std::nullopt;
    const EditorRenderResult* rendered =
        context.functions->RenderPlanes(context.editor, page, context.layout);
    if (!rendered)
        return std::nullopt;
    try {
        std::optional<TextPlanes> planes = copyRender(*rendered, *context.layout);
        if (planes)
            applyEffects(*planes, context);
        return planes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> BuildSendBytes(TextRenderContext& context,
                                                        const RegionDisplayInfo& display)
{
    std::optional<TextPlanes> planes = RenderPlanes(context, -1);
    if (!planes)
        return std::nullopt;
    context.params->textEffectParameter = textEnd(*planes, *context.params);
    if (planes->planeCount == 3 && display.bSwapBG)
        swapGreenAndBlue(*planes);
    return std::move(planes->data);
}

void BuildFrameBlock(FrameDataResult& out, TextRenderContext& context,
                     const RegionDisplayInfo& display)
{
    out.colorType = std::uint8_t(display.nColorType);
    out.zoom = display.nZoom;
    out.screenWidth = display.nScreenWidth;
    out.screenHeight = display.nScreenHeight;
    out.data = nullptr;
    out.length = 0;
    const std::optional<TextPlanes> planes = RenderPlanes(context, -1);
    if (!planes)
        return;
    const TextItemParams& params = *context.params;
    context.params->textEffectParameter = textEnd(*planes, params);
    const std::size_t length = kAreaHeaderBytes + planes->data.size();
    std::uint8_t* block = new (std::nothrow) std::uint8_t[length]();
    if (!block)
        return;
    const AreaGeometry& area = planes->geometry;
    block[kMode] = AreaDataBlock::kSinglePage;
    put16(block + kX, area.x);
    put16(block + kY, area.y);
    put16(block + kWidth, area.width);
    put16(block + kHeight, area.height);
    block[kDisplayEffect] = std::uint8_t(params.ShowMode);
    put16(block + kSpeed, params.ShowTime + kSpeedAllowance_ms);
    block[kClearEffect] = std::uint8_t(params.ClearMode);
    put16(block + kClearSpeed, params.ClearTime + kSpeedAllowance_ms);
    put16(block + kTextEnd, params.textEffectParameter);
    put16(block + kDwell, params.DwellTime);
    put32(block + kDataLength, std::uint32_t(planes->data.size()));
    put32(block + kDataOffset, std::uint32_t(kAreaHeaderBytes));
    std::memcpy(block + kAreaHeaderBytes, planes->data.data(), planes->data.size());
    out.data = block;
    out.length = int(length);
}

bool CountPages(TextRenderContext& context)
{
    const std::optional<TextPlanes> planes = RenderPlanes(context, -1);
    if (!planes)
        return false;
    context.params->pageCount = planes->pageCount;
    context.params->currentPage = std::clamp(context.params->currentPage, 1, planes->pageCount);
    return true;
}

std::optional<PreviewPicture> RenderPreviewPixels(TextRenderContext& context, int page, int zoom)
{
    // The dots are drawn at one to three view pixels per LED only.
    if (zoom < 1 || zoom > 3)
        return std::nullopt;
    // Every page is rendered: the canvas shows the page count, and a hollow page depends on the
    // pages before it.
    const std::optional<TextPlanes> planes = RenderPlanes(context, -1);
    if (!planes)
        return std::nullopt;
    PreviewPicture picture;
    picture.pageCount = planes->pageCount;
    picture.page = std::clamp(page, 1, planes->pageCount);
    context.params->pageCount = picture.pageCount;
    context.params->currentPage = picture.page;
    try {
        const auto shown = planes->page(picture.page - 1);
        const std::vector<std::uint8_t> pagePlanes(shown.begin(), shown.end());
        const AreaGeometry& area = planes->geometry;
        item_frame::ClockPreviewBuffer dots;
        int length = 0;
        const std::uint8_t* pixels =
            dots.expand(kPreviewDots, pagePlanes, {area.x, area.width, area.height},
                        planes->planeCount - 1, zoom, &length);
        if (!pixels)
            return std::nullopt;
        picture.pixels.assign(pixels, pixels + length);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return picture;
}

} // namespace text
