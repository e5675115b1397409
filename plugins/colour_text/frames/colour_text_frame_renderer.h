#pragma once

// One multi-colour text item drawn frame by frame: the glyphs are drawn once, then each frame is
// composed by the item's effect, placed by the line's alignment, thresholded into planes and
// given its hollow and stroke passes and its background.

#include "plugins/colour_text/effects/colour_text_effects.h"
#include "plugins/colour_text/frames/colour_text_background.h"
#include "plugins/colour_text/frames/colour_text_frame_geometry.h"
#include "plugins/colour_text/frames/colour_text_glyphs.h"
#include "plugins/colour_text/movie/colour_text_movie_capture.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct ColorTextItemParams;
struct RegionDisplayInfo;

namespace colour_text {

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

// The backgrounds the preview drew lately, kept for its next redraws while the items' background
// settings, their geometry and the library file stay as they were: reading the library and its
// pictures costs far more than drawing the frame, and the areas of a screen are redrawn in turn.
// A picture changed without the library being written again shows once either changes, or when
// the keeper forgets them (the preview does on every area loaded). A build for the controller
// reads them afresh.
class PreviewBackgroundCache
{
public:
    std::shared_ptr<const TextBackground> background(const BackgroundSource& source,
                                                     const TextFrameGeometry& geometry,
                                                     const BackgroundBlend& blend);

private:
    // What a background was read from; a library written again (in place, or renamed over) has
    // another identity, size or time.
    struct Key
    {
        QString libraryPath;
        QString typeKey;
        std::array<int, 2> pace{};              // item speed, frame count
        std::array<int, 9> geometry{};          // as TextFrameGeometry
        std::array<unsigned, 4> blend{};        // as BackgroundBlend
        std::array<long long, 5> libraryFile{}; // device, inode, size, modified and changed (ns)
        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        Key key;
        std::shared_ptr<const TextBackground> background;
    };
    static constexpr std::size_t kKept = 8;

    static Key keyOf(const BackgroundSource& source, const TextFrameGeometry& geometry,
                     const BackgroundBlend& blend);

    std::vector<Entry> m_entries; // the one used last first
};

// The settings of `params` on `display`, whose language list counts the catalogue effects. The
// background, when the item has it on, is read with the pictures of frames 0..lastFrame, or
// taken from `previewBackgrounds` when given.
TextFrameSettings FrameSettings(const ColorTextItemParams& params, const RegionDisplayInfo& display,
                                const TextFrameGeometry& geometry, int lastFrame,
                                PreviewBackgroundCache* previewBackgrounds = nullptr);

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
    // The one frame of a still preview into `frame`: a movie effect as the movie shows it now
    // (its first frame is often dark), a built-in effect at frame 0; with background frame 0.
    void renderPreviewFrame(std::uint8_t* frame) const;

private:
    EffectScene scene() const;
    int alignmentOffset() const;
    void renderPlanes(const QImage& picture, int backgroundFrame, std::uint8_t* frame) const;

    TextFrameGeometry m_geometry;
    GlyphLine m_line;
    TextFrameSettings m_settings;
    // Drawn once for the effects that start every frame from it; null for the others.
    QImage m_stillText;
};

} // namespace colour_text
