#pragma once

// The program border of a cross-shaped screen, as the canvas draws it: the border pattern runs
// clockwise along the twelve edges of the cross outline, `thickness` dots deep, starting at the
// top-left corner of the top part. A pure function of the screen's cross geometry and the
// pattern, so that the path can be checked without a window.

#include <QByteArray>
#include <QRgb>

#include <vector>

struct ScreenInfo;

// The three parts of a cross-shaped screen in dots, each value kept inside the screen (0..width
// for x and widths, 0..height for y and heights), whatever a file or a controller gave.
struct CrossShape
{
    int topX = 0, topWidth = 0, topHeight = 0;
    int centerY = 0, centerWidth = 0, centerHeight = 0;
    int downX = 0, downY = 0, downWidth = 0, downHeight = 0;
};
CrossShape crossShapeOf(const ScreenInfo& screen);

struct BorderLed
{
    int x = 0; // dots
    int y = 0;
    QRgb colour = 0;
    bool operator==(const BorderLed&) const = default;
};

// The colour of a border dot whose pattern bit is clear in every plane.
constexpr QRgb kUnlitBorderColour = 0x444444;

// The border dots of a cross-shaped screen. `planes` holds three planes (red, green, blue) of
// `thickness` rows of (length + 7) / 8 bytes, the leftmost dot in the most significant bit; row t
// lies t dots inside the outline, and the i-th step along the outline (counted on from edge to
// edge, each dot drawn once) shows bit (i + phase) mod length. A set bit gives 255 in its plane's
// colour, no set bit kUnlitBorderColour; `blank` draws every dot unlit. Empty for an ordinary
// screen, a thickness or length of 0 or less, or planes that are too short.
std::vector<BorderLed> crossBorderLeds(const ScreenInfo& screen, const QByteArray& planes,
                                       int thickness, int length, int phase, bool blank);
