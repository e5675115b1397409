#include "plugins/colour_text/colour_text_render.h"

#include "lxedit/rtf/rtf_reader.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "plugins/colour_text/frames/colour_text_frame_renderer.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <optional>

namespace colour_text {

namespace {

const QString kNoRoomKey = QStringLiteral("ColourTextNoRoom");
const QString kTooLargeKey = QStringLiteral("ColourTextTooLarge");

// The preview's dots: lit channels only, an unlit LED grey, rows of exactly the inner area.
constexpr item_frame::ItemPluginTraits kPreviewTraits{
    .itemType = 7,
    .previewLength = item_frame::PreviewLengthRule::PaddedRows,
    .fullColourDot = item_frame::FullColourDotRule::LitChannelsOnly,
    .previewLeftAtContent = true};

RichDocument documentOf(const ColorTextItemParams& params)
{
    if (params.Content == nullptr || params.DataLength <= 0)
        return RichDocument{};
    return ReadItemText(QByteArrayView(params.Content, params.DataLength)).document;
}

EffectCombinations combinationsOfBuild(const EffectCombinations* handed)
{
    if (handed != nullptr)
        return *handed;
    return LoadEffectCombinations(EffectCombinationsPath()).value_or(EffectCombinations{});
}

// The renderer of the item for frames 0..lastFrame, or the key of why there is none.
std::optional<TextFrameRenderer> prepare(const ColorTextItemParams& params,
                                         const RegionDisplayInfo& display, int lastFrame,
                                         const EffectCombinations* combinations,
                                         QString& problemKey,
                                         PreviewBackgroundCache* previewBackgrounds = nullptr)
{
    const TextFrameGeometry geometry = FrameGeometry(params, display.nColorType);
    if (!geometry.hasInside()) {
        problemKey = kNoRoomKey;
        return std::nullopt;
    }
    const RichDocument document = documentOf(params);
    GlyphLine line = BuildGlyphs(document, geometry.w0, geometry.border);
    TextFrameSettings settings =
        FrameSettings(params, display, geometry, lastFrame, previewBackgrounds);
    if (const int movieEffect = params.Effect - EffectCatalogueCount(display); movieEffect >= 0)
        settings.movie =
            StartMovieSession(document, geometry, movieEffect, combinationsOfBuild(combinations));
    return TextFrameRenderer(geometry, std::move(line), std::move(settings));
}

void putWord(std::uint8_t* at, int value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

void putLong(std::uint8_t* at, std::int64_t value)
{
    putWord(at, int(value >> 16));
    putWord(at + 2, int(value));
}

void writeFrameHeader(std::uint8_t* at, const ColorTextItemParams& params,
                      const TextFrameGeometry& geometry)
{
    putWord(at, geometry.x0);
    putWord(at + 2, geometry.y0);
    putWord(at + 4, geometry.w0);
    putWord(at + 6, geometry.h0);
    putLong(at + 8, geometry.frameLength());
    at[12] = std::uint8_t(params.Delay);
    putWord(at + 13, params.Speed + 4);
    at[15] = std::uint8_t(params.Effect);
    putLong(at + 16, params.PlayTimes);
    at[20] = std::uint8_t(params.EnablePlayTimes);
    at[21] = 0;
}

void writeSendHeader(std::uint8_t* at, const ColorTextItemParams& params, int slots)
{
    at[1] = 0xC9;
    putWord(at + 2, params.Speed + 4);
    at[5] = 1;
    at[6] = std::uint8_t(params.Delay);
    putWord(at + 7, slots);
    at[9] = 2;
    putWord(at + 10, params.EnablePlayTimes != 0 ? params.PlayTimes : 0xFFFF);
}

// The controller of a full-colour screen with exchanged lines takes the planes red, blue, green.
void swapGreenAndBlue(std::uint8_t* frame, const TextFrameGeometry& geometry)
{
    const auto planeBytes = std::size_t(geometry.planeBytes());
    std::swap_ranges(frame + planeBytes, frame + 2 * planeBytes, frame + 2 * planeBytes);
}

enum class BlockKind { Frames, Send };

TextBlock buildBlock(BlockKind kind, const ColorTextItemParams& params,
                     const RegionDisplayInfo& display, const EffectCombinations* combinations)
{
    TextBlock block;
    const int frameCount = std::uint16_t(params.Pages);
    const std::optional<TextFrameRenderer> renderer =
        prepare(params, display, frameCount, combinations, block.problemKey);
    if (!renderer)
        return block;
    const TextFrameGeometry& geometry = renderer->geometry();
    const int header = kind == BlockKind::Frames ? kFrameBlockHeaderBytes : kSendBlockHeaderBytes;
    const std::int64_t length = std::int64_t(frameCount + 1) * geometry.frameLength() + header;
    if (length > INT_MAX) {
        block.problemKey = kTooLargeKey;
        return block;
    }
    try {
        block.bytes.assign(std::size_t(length), 0);
    } catch (const std::bad_alloc&) {
        block.problemKey = kTooLargeKey;
        return block;
    }
    block.slots = frameCount + 1;
    block.frameLength = geometry.frameLength();
    std::uint8_t* frames = block.bytes.data() + header;
    const auto frameBytes = std::size_t(geometry.frameLength());
    if (kind == BlockKind::Frames) {
        writeFrameHeader(block.bytes.data(), params, geometry);
        for (int p = 0; p <= frameCount; ++p)
            renderer->renderFrame(p, frames + std::size_t(p) * frameBytes);
        return block;
    }
    writeSendHeader(block.bytes.data(), params, block.slots);
    for (int p = 0; p < std::max(frameCount, 1); ++p)
        renderer->renderFrame(p, frames + std::size_t(p) * frameBytes);
    // The last slot repeats the frame before it.
    if (frameCount > 0)
        std::memcpy(frames + std::size_t(frameCount) * frameBytes,
                    frames + std::size_t(frameCount - 1) * frameBytes, frameBytes);
    if (display.bSwapBG != 0 && geometry.planes == 3) {
        for (int slot = 0; slot < block.slots; ++slot)
            swapGreenAndBlue(frames + std::size_t(slot) * frameBytes, geometry);
    }
    return block;
}

} // namespace

RtfReadResult ReadItemText(QByteArrayView stored)
{
    return readRtf(stored, kMaxTextCharacters);
}

int EffectCatalogueCount(const RegionDisplayInfo& display)
{
    if (display.pLanguageTable == nullptr)
        return kBuiltInEffectCount;
    return int(display.pLanguageTable->GetTextList(u"ChromaglyphEffects").size());
}

TextBlock BuildSendBlock(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                         const RegionContext&, const EffectCombinations* combinations)
{
    return buildBlock(BlockKind::Send, params, display, combinations);
}

TextBlock BuildFrameBlock(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                          const RegionContext&, const EffectCombinations* combinations)
{
    return buildBlock(BlockKind::Frames, params, display, combinations);
}

QString FillFrameData(FrameDataResult& out, const ColorTextItemParams& params,
                      const RegionDisplayInfo& display, const RegionContext& context,
                      const EffectCombinations* combinations)
{
    out.colorType = std::uint8_t(display.nColorType);
    out.zoom = display.nZoom;
    out.screenWidth = display.nScreenWidth;
    out.screenHeight = display.nScreenHeight;
    out.data = nullptr;
    out.length = 0;
    out.frameCount = 0;
    const TextBlock block = BuildFrameBlock(params, display, context, combinations);
    if (!block.ok())
        return block.problemKey;
    out.data = new std::uint8_t[block.bytes.size()];
    std::memcpy(out.data, block.bytes.data(), block.bytes.size());
    out.length = std::int32_t(block.bytes.size());
    out.frameCount = block.slots - 1;
    return QString();
}

PreviewDots::PreviewDots()
    : m_backgrounds(std::make_unique<PreviewBackgroundCache>())
{}

PreviewDots::~PreviewDots() = default;

void PreviewDots::forgetBackgrounds()
{
    m_backgrounds = std::make_unique<PreviewBackgroundCache>();
}

const std::uint8_t* PreviewDots::draw(int /*page*/, const ColorTextItemParams& params,
                                      const RegionDisplayInfo& display, const RegionContext&,
                                      int* outLength, const EffectCombinations* combinations)
{
    *outLength = 0;
    m_buffer.clear();
    QString problemKey;
    const std::optional<TextFrameRenderer> renderer =
        prepare(params, display, 0, combinations, problemKey, m_backgrounds.get());
    if (!renderer)
        return nullptr;
    const TextFrameGeometry& geometry = renderer->geometry();
    std::vector<std::uint8_t> planes(std::size_t(geometry.frameLength()));
    renderer->renderPreviewFrame(planes.data());
    const item_frame::PreviewArea area{geometry.x0, geometry.w0, geometry.h0};
    return m_buffer.expand(kPreviewTraits, planes, area, geometry.planes - 1, display.nZoom,
                           outLength);
}

} // namespace colour_text
