#include "plugins/colour_text/frames/colour_text_frame_renderer.h"

#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/frames/colour_text_planes.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace colour_text {

PreviewBackgroundCache::Key PreviewBackgroundCache::keyOf(const BackgroundSource& source,
                                                          const TextFrameGeometry& geometry,
                                                          const BackgroundBlend& blend)
{
    Key key;
    key.libraryPath = source.libraryPath;
    key.typeKey = source.typeKey;
    key.pace = {source.itemSpeed, source.frameCount};
    key.geometry = {geometry.border,  geometry.x0,       geometry.y0,
                    geometry.w0,      geometry.h0,       geometry.lead,
                    geometry.rowBits, geometry.rowBytes, geometry.planes};
    key.blend = {unsigned(blend.redThreshold), unsigned(blend.greenThreshold),
                 unsigned(blend.blueThreshold), blend.filterPlanes};
    struct stat status = {};
    if (::stat(QFile::encodeName(source.libraryPath).constData(), &status) == 0) {
        constexpr long long kNanoseconds = 1'000'000'000;
        key.libraryFile = {static_cast<long long>(status.st_dev),
                           static_cast<long long>(status.st_ino),
                           static_cast<long long>(status.st_size),
                           status.st_mtim.tv_sec * kNanoseconds + status.st_mtim.tv_nsec,
                           status.st_ctim.tv_sec * kNanoseconds + status.st_ctim.tv_nsec};
    }
    return key;
}

std::shared_ptr<const TextBackground>
PreviewBackgroundCache::background(const BackgroundSource& source,
                                   const TextFrameGeometry& geometry, const BackgroundBlend& blend)
{
    Key key = keyOf(source, geometry, blend);
    const auto known = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.key == key; });
    if (known != m_entries.end()) {
        std::rotate(m_entries.begin(), known, known + 1);
        return m_entries.front().background;
    }
    if (m_entries.size() == kKept)
        m_entries.pop_back();
    m_entries.insert(m_entries.begin(),
                     {std::move(key), std::make_shared<const TextBackground>(
                                          TextBackground::load(source, geometry, blend))});
    return m_entries.front().background;
}

TextFrameSettings FrameSettings(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                                const TextFrameGeometry& geometry, int lastFrame,
                                PreviewBackgroundCache* previewBackgrounds)
{
    TextFrameSettings settings;
    settings.frameCount = std::uint16_t(params.Pages);
    const bool catalogued = params.Effect < EffectCatalogueCount(display);
    settings.effect =
        EffectFor(catalogued ? params.Effect : int(TextEffect::Static), settings.frameCount);
    settings.hollow = params.Hollow != 0;
    settings.stroke = params.Stroke != 0;
    settings.strokePlanes = StrokeColourPlanes(params.StrokeColor);
    settings.threshold = display.nTextScan;
    settings.filterWhite = display.nTextProcess != 0;
    if (params.BackgroundColor != 0) {
        BackgroundSource source = BackgroundSourceOf(params);
        source.frameCount = lastFrame;
        const BackgroundBlend blend = BlendOf(params);
        settings.background = previewBackgrounds
                                  ? previewBackgrounds->background(source, geometry, blend)
                                  : std::make_shared<const TextBackground>(
                                        TextBackground::load(source, geometry, blend));
    }
    return settings;
}

TextFrameRenderer::TextFrameRenderer(const TextFrameGeometry& geometry, GlyphLine line,
                                     const TextFrameSettings& settings)
    : m_geometry(geometry)
    , m_line(std::move(line))
    , m_settings(settings)
{
    if (!m_settings.movie && DrawsStillText(m_settings.effect))
        m_stillText = StillText(scene());
}

// Built per frame: the renderer is moved and copied, its glyphs with it.
EffectScene TextFrameRenderer::scene() const
{
    EffectScene scene;
    scene.glyphs = &m_line.glyphs;
    scene.lead = m_geometry.lead;
    scene.innerWidth = m_geometry.w0;
    scene.innerHeight = m_geometry.h0;
    scene.rowBits = m_geometry.rowBits;
    scene.frameCount = m_settings.frameCount;
    if (!m_stillText.isNull())
        scene.stillText = &m_stillText;
    return scene;
}

// Offsets are taken in the inner width, so that right-aligned text ends at the last inner column
// wherever the area stands on the byte grid.
int TextFrameRenderer::alignmentOffset() const
{
    const int spare = m_geometry.w0 - m_line.textWidth();
    switch (m_line.alignment) {
    case RichAlignment::Left:
        return 0;
    case RichAlignment::Right:
        return spare;
    default:
        return spare / 2;
    }
}

QImage TextFrameRenderer::composeFrame(int p) const
{
    if (m_settings.movie)
        return m_settings.movie->frame(p, m_geometry);
    const EffectScene effectScene = scene();
    const QImage picture = EffectPicture(effectScene, m_settings.effect, p);
    if (m_line.glyphs.empty())
        return picture;
    return PlaceEffectPicture(effectScene, m_settings.effect, picture, alignmentOffset());
}

void TextFrameRenderer::renderFrame(int p, std::uint8_t* frame) const
{
    renderPlanes(composeFrame(p), p, frame);
}

void TextFrameRenderer::renderPreviewFrame(std::uint8_t* frame) const
{
    renderPlanes(composeFrame(m_settings.movie ? kCurrentMovieView : 0), 0, frame);
}

void TextFrameRenderer::renderPlanes(const QImage& picture, int backgroundFrame,
                                     std::uint8_t* frame) const
{
    BitmapToPlanes(frame, m_geometry, picture, m_settings.threshold, m_settings.filterWhite);
    if (m_settings.hollow)
        MakeHollow(frame, m_geometry);
    if (m_settings.stroke)
        AddStroke(frame, m_geometry, m_settings.strokePlanes);
    if (m_settings.background)
        m_settings.background->apply(backgroundFrame, frame, m_geometry);
}

} // namespace colour_text
