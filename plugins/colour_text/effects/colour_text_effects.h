#pragma once

// The built-in effects of the multi-colour text: per frame p (0..F) a picture of the glyphs,
// which the frame composer then places by the line's alignment. Glyph k stands at column
// x_k = lead + the widths of the glyphs before it, at row 0, in a black picture of row bits x h0
// (the static strip) unless its effect moves, turns or hides it.
//
// An effect whose formula divides by F - 1 (swing, the two flips, zoom, spin and scroll, the two
// stacks) shows the static text while F <= 1, one that divides by F (glyph spin, the two
// squashes) while F = 0.

#include <QImage>

#include <vector>

namespace colour_text {

enum class TextEffect {
    Wave = 0,
    Swing = 1,
    VerticalFlip = 2,
    HorizontalFlip = 3,
    Zoom = 4,
    GlyphSpin = 5,
    SpinAndScroll = 6,
    StackFromRight = 7,
    StackFromLeft = 8,
    Blink = 9,
    Typewriter = 10,
    HorizontalSquash = 11,
    VerticalSquash = 12,
    Static = 13,
};

// What every effect draws from.
struct EffectScene
{
    const std::vector<QImage>* glyphs = nullptr; // in display order
    int lead = 0;
    int innerWidth = 0;  // w0
    int innerHeight = 0; // h0
    int rowBits = 0;     // W
    int frameCount = 0;  // F
    // The still text drawn beforehand (StillText of this scene), reused by the effects that draw
    // it every frame; null to draw it anew.
    const QImage* stillText = nullptr;
};

// The effect an item's index draws at F: indexes outside 0..13, and effects whose formulas do
// not hold at F, draw the static text.
TextEffect EffectFor(int effectIndex, int frameCount);

// The picture of `effect` for frame p, before it is placed: row bits x h0.
QImage EffectPicture(const EffectScene& scene, TextEffect effect, int p);

// The glyphs standing at their columns (the static strip): row bits x h0.
QImage StillText(const EffectScene& scene);
// Whether every frame of `effect` starts from the still text (the static text, swing, the two
// flips, zoom), so that a run draws it once.
bool DrawsStillText(TextEffect effect);

// The picture placed in the frame (row bits x h0): moved right by the alignment `offset` (the
// stacks by none), and, for every effect but the wave, down by h0 / 2 - H / 2 when the tallest
// glyph H is lower than the frame.
QImage PlaceEffectPicture(const EffectScene& scene, TextEffect effect, const QImage& picture,
                          int offset);

} // namespace colour_text
