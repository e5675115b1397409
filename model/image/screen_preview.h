#pragma once

// The preview picture of a screen: every LED dot drawn as it looks on the canvas, under a band
// where the preview window shows its controls.

#include <QImage>

struct ScreenInfo;

// The unlit dot colour and the colour of the band above the dots.
constexpr QRgb kUnlitDotColour = 0x444444;
constexpr QRgb kPreviewBandColour = 0xD3CBB3;

// A 24-bit picture (zoom x width) pixels wide and topMargin + zoom x height high, black, with
// every dot (row r, column c) drawn in the unlit colour: at zoom 1 the pixel (c, topMargin + r);
// at zoom 2 the top-left pixel of its 2 x 2 cell; at zoom 3 the top-left 2 x 2 pixels of its
// 3 x 3 cell. The band of `topMargin` rows is filled with kPreviewBandColour and a black frame of
// one pixel is drawn around the whole picture. A null picture when the screen's colour mode is -1,
// its zoom is outside 1..3, or the picture would be empty or larger than 16384 pixels a side.
QImage DrawScreenPreview(const ScreenInfo& screen, int topMargin);
