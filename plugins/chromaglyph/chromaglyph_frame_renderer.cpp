#include "plugins/chromaglyph/chromaglyph_frame_renderer.h"

#include "plugin-api/item_params_colortext.h"
#include "plugin-api/region_records.h"
#include "plugins/chromaglyph/chromaglyph_planes.h"
#include "plugins/chromaglyph/chromaglyph_render.h"

namespace chromaglyph {

TextFrameSettings FrameSettings(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                                const TextFrameGeometry& geometry, int lastFrame)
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
        settings.background = std::make_shared<const TextBackground>(
            TextBackground::load(source, geometry, BlendOf(params)));
    }
    return settings;
}

TextFrameRenderer::TextFrameRenderer(const TextFrameGeometry& geometry, GlyphLine line,
                                     const TextFrameSettings& settings)
    : m_geometry(geometry)
    , m_line(std::move(line))
    , m_settings(settings)
{}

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
    BitmapToPlanes(frame, m_geometry, composeFrame(p), m_settings.threshold,
                   m_settings.filterWhite);
    if (m_settings.hollow)
        MakeHollow(frame, m_geometry);
    if (m_settings.stroke)
        AddStroke(frame, m_geometry, m_settings.strokePlanes);
    if (m_settings.background)
        m_settings.background->apply(p, frame, m_geometry);
}

} // namespace chromaglyph
