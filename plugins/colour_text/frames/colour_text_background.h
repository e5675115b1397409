#pragma once

// The animated background of a multi-colour text item: one type of the user's background library
// (a pack of pictures, one picture of several frames, or a movie) lit in the dots that the text
// leaves dark. The library and the pictures are read once, when a build starts, and turned into
// frame-shaped layers of dots; each frame then takes the layer of its picture by the item's pace.
//
// A library, type or picture that cannot be read draws nothing for the frames it would have
// filled: the text alone goes to the controller, and problemKey() says why.

#include "plugins/colour_text/frames/colour_text_frame_geometry.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct ColorTextItemParams;

namespace colour_text {

// When a background dot lights.
struct BackgroundBlend
{
    // A channel lights its plane when it is above its threshold (255: never).
    int redThreshold = 0;
    int greenThreshold = 0;
    int blueThreshold = 0;
    // The filter colour's planes (bit 0 red, bit 1 green, bit 2 blue), 0 when off: a dot whose
    // channels of the planes in use pass exactly where the filter colour has them stays dark.
    unsigned filterPlanes = 0;
};

// The blend of an item: thresholds from indexBackgroundColor (red bits 16..23, green 8..15,
// blue 0..7) and the filter list index BackgroundColorFilter (0 off, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white; any other value off).
BackgroundBlend BlendOf(const ColorTextItemParams& params);

// The picture number of background frame j: the type's period `typeSpeed` is held to
// itemSpeed..999, so that the background moves on at most one picture a text frame.
int BackgroundPictureNumber(int j, int itemSpeed, int typeSpeed);

// The dots `picture` lights in a frame of `geometry`, planes laid out as a frame: the picture is
// stretched over the inner area (w0 x h0), and every dot passing `blend` is set.
std::vector<std::uint8_t> BackgroundLayer(const TextFrameGeometry& geometry, const QImage& picture,
                                          const BackgroundBlend& blend);

// Lights the dots of `layer` (a frame's size) in `frame` wherever the text lit no plane.
void OverlayBackground(std::uint8_t* frame, const TextFrameGeometry& geometry,
                       const std::vector<std::uint8_t>& layer);

// Where the background of a build comes from.
struct BackgroundSource
{
    QString libraryPath;
    QString typeKey; // Type000 stands in for a key the library lacks
    int itemSpeed = 1;
    int frameCount = 0; // F: frames 0..F are drawn
};

// The item's library path and type key (narrow text of the system code page) and its pace.
BackgroundSource BackgroundSourceOf(const ColorTextItemParams& params);

// The background layers of one build.
class TextBackground
{
public:
    // Reads the type and as many of its pictures as frames 0..F show.
    static TextBackground load(const BackgroundSource& source, const TextFrameGeometry& geometry,
                               const BackgroundBlend& blend);

    // Lights background frame j in `frame`; nothing when its picture could not be read.
    void apply(int j, std::uint8_t* frame, const TextFrameGeometry& geometry) const;

    // The pictures of one cycle (0 when the type draws nothing).
    int cycleLength() const { return m_cycle; }
    // The language key of what could not be read; empty when everything could.
    const QString& problemKey() const { return m_problemKey; }

private:
    int m_itemSpeed = 1;
    int m_typeSpeed = 1;
    int m_cycle = 0;
    // Layers of the pictures 0, 1, ... that the build reaches; an empty one draws nothing.
    std::vector<std::vector<std::uint8_t>> m_layers;
    QString m_problemKey;

    friend class BackgroundLoader;
};

} // namespace colour_text
