#pragma once

// The canvas's rules as pure functions, so that they can be checked without a window: where a
// released area lands (kept inside the screen's border, at least its minimum size), how it snaps
// to its neighbours, how the arrow keys move it, the walls of a cross-shaped screen and the
// caption text.
//
// Canvas pixels: an LED dot is `zoom` pixels a side; the areas' rectangles (CRegion::GetRect) are
// in canvas pixels measured from the top of the dots, the canvas itself has its caption bar of
// kCanvasCaptionHeight pixels above them.

#include "editor/canvas/tracker_geometry.h"

#include "model/area/area_rect.h"

#include <QFont>
#include <QString>

#include <optional>
#include <vector>

struct ScreenInfo;

constexpr int kCanvasCaptionHeight = 20;
// The right-to-left interface language, whose caption puts the size in front of the name.
inline constexpr char16_t kRightToLeftLanguageName[] = u"فارسي";

// --- Releasing an area ---

struct ReleaseBounds
{
    int clientWidth = 0;
    int clientHeight = 0;
    int captionHeight = kCanvasCaptionHeight;
    int programBorder_px = 0; // the program's border width times the zoom, 0 without a border
    int zoom = 1;
    int areaBorderWidth = 0; // the area's own border width in dots, 0 without one
};

// The area's rectangle (canvas pixels, below the caption) after the drag that left the tracker
// at `tracked` (canvas client coordinates): kept inside the client area less the program border
// and below the caption, then grown to the right and down to at least 2 x zoom x (area border + 8)
// wide and 2 x zoom x (area border + 4) high. Nothing when the right or bottom edge then lies
// beyond the bordered client area.
std::optional<AreaRect> placeReleasedArea(const EdgeRect& tracked, const ReleaseBounds& bounds);

// --- Snapping ---

// The nearest areas on each side (area_neighbours.h); absent when there is none.
struct Neighbours
{
    std::optional<AreaRect> left;
    std::optional<AreaRect> right;
    std::optional<AreaRect> above;
    std::optional<AreaRect> below;
};

// `area` after a drag of handle `hit` (tracker_geometry.h), pulled to a neighbour within `pull`
// pixels: a move (kHitMiddle) takes the smallest gap among left, right, above and below (in this
// order, a later one only when strictly smaller) and keeps its size; an edge drag snaps only that
// edge, the opposite one staying. Corners, a pull of 0 or less, and gaps beyond it change nothing.
AreaRect snapToNeighbours(const AreaRect& area, int hit, const Neighbours& neighbours, int pull);

// --- Arrow keys ---

enum class ArrowKey { Left, Right, Up, Down };

struct ArrowBounds
{
    int zoom = 1;
    int borderWidth = 0; // the program's border width as the area holds it, in dots
    int screenWidth = 0; // dots
    int screenHeight = 0;
};

// One dot's step of `area` (canvas pixels): left and up go to the previous multiple of the zoom
// while the edge lies beyond the border, right and down to the next multiple while the far edge
// lies inside the screen less the border. Nothing when the area cannot move that way.
std::optional<AreaRect> arrowKeyStep(const AreaRect& area, ArrowKey key, const ArrowBounds& bounds);

// --- Cross-shaped screens ---

// The four dead corners of a cross-shaped screen as tracker walls in canvas client coordinates
// (top left, top right, bottom left, bottom right), each widened into the screen by the program's
// `border` dots; empty for an ordinary screen (m_ScreenType 0). The cross's parts are taken
// inside the screen first (crossShapeOf).
std::vector<EdgeRect> crossScreenWalls(const ScreenInfo& screen, int border, int zoom,
                                       int captionHeight);

// --- Caption ---

// "<screen>: <w> X <h> <colour>" with " - <program>" when a program is shown; in the
// right-to-left language the size goes in front: " <w> X <h> : <screen><colour>".
QString canvasCaption(const QString& screenName, int width, int height, const QString& colourName,
                      const QString& programName, bool rightToLeft);

// What the caption is made of.
struct CaptionParts
{
    QString screenName;
    int width = 0; // dots
    int height = 0;
    QString colourName;
    QString programName; // empty without a program
    bool rightToLeft = false;
};

// The caption in the point size its bar shows it at.
struct ShownCaption
{
    QString text;
    int pointSize = 0;
};

// The caption as its bar shows it in `room` pixels of `font`'s family: the whole caption at the
// largest size from kCaptionPointSize down to kSmallestCaptionPointSize that fits; else, at the
// smallest size, without the program, then also without the colours; else that shortest form,
// its end replaced by an ellipsis. A narrow screen (a small cross) keeps at least its name and
// size whole where they fit.
constexpr int kCaptionPointSize = 12;
constexpr int kSmallestCaptionPointSize = 8;
ShownCaption fitCanvasCaption(const CaptionParts& parts, const QFont& font, int room);

// --- Blinking border of the preview ---

// The preview window's border blink: a tick every speed x 5 + 10 ms; the border goes blank at
// every eighth tick and lights again four ticks later.
class BorderBlink
{
public:
    static int period_ms(int speed) { return speed * 5 + 10; }
    void reset() { m_ticks = 0, m_blank = false; }
    void tick();
    bool blank() const { return m_blank; }
    int ticks() const { return m_ticks; }

private:
    int m_ticks = 0;
    bool m_blank = false;
};
