#pragma once

// One multi-colour text item drawn frame by frame: the glyphs are drawn once, then each frame is
// composed by the item's effect, placed by the line's alignment, thresholded into planes and
// given its hollow and stroke passes and its background.

#include "plugins/chromaglyph/chromaglyph_background.h"
#include "plugins/chromaglyph/chromaglyph_effects.h"
#include "plugins/chromaglyph/chromaglyph_frame_geometry.h"
#include "plugins/chromaglyph/chromaglyph_glyphs.h"
#include "plugins/chromaglyph/chromaglyph_movie_capture.h"

#include <QImage>

#include <cstdint>
#include <memory>

struct ColorTextItemParams;
struct RegionDisplayInfo;

namespace chromaglyph {

// What a frame is drawn with besides its glyphs.
struct TextFrameSettings
{
    TextEffect effect = TextEffect::Static;
    int frameCount = 0; // F
    bool hollow = false;
    bool stroke = false;
    unsigned strokePlanes = 0;
    int threshold = 30;       // a channel at least this lights its plane
    bool filterWhite = false; // pure white lights nothing
    // Read once for the build and shared by the renderer's copies; none while the item's
    // background is off.
    std::shared_ptr<const TextBackground> background;
    // The effect movie of a movie effect (an index at or above the catalogue count), whose
    // captures are the frames' pictures; none for a built-in effect.
    std::shared_ptr<MovieSession> movie;
};

// The settings of `params` on `display`, whose language list counts the catalogue effects. The
// background, when the item has it on, is read with the pictures of frames 0..lastFrame.
TextFrameSettings FrameSettings(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                                const TextFrameGeometry& geometry, int lastFrame);

class TextFrameRenderer
{
public:
    TextFrameRenderer(const TextFrameGeometry& geometry, GlyphLine line,
                      const TextFrameSettings& settings);

    const TextFrameGeometry& geometry() const { return m_geometry; }

    // The placed picture of frame p: row bits x h0.
    QImage composeFrame(int p) const;
    // Frame p into `frame` (geometry().frameLength() bytes), with background frame p.
    void renderFrame(int p, std::uint8_t* frame) const;

private:
    EffectScene scene() const;
    int alignmentOffset() const;

    TextFrameGeometry m_geometry;
    GlyphLine m_line;
    TextFrameSettings m_settings;
};

} // namespace chromaglyph
