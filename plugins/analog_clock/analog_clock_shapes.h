#pragma once

// The shapes the analog clock draws pixel by pixel, the same on every machine: filled discs (the
// marks and the hands' hubs), one-pixel lines (hands of width 0) and filled triangles (wider
// hands). Pixels outside the picture are left out.

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace analog_clock {

// A disc of radius `radius` about `centre`: the vertical and horizontal diameters, then the spans
// of the midpoint circle walk, mirrored into the other octants. Radius 0 lights one pixel.
void FillDisc(QImage& picture, QPoint centre, int radius, QRgb color);

// A line from `from` to `to` by Bresenham's walk, both ends lit.
void DrawPixelLine(QImage& picture, QPoint from, QPoint to, QRgb color);

// A filled triangle, row by row from its highest to its lowest corner: on each row every edge
// that spans it crosses at its x rounded half up (a level edge gives both its ends), and the row
// is lit from the smallest to the largest crossing. Level and upright edges need no slope.
void FillTriangle(QImage& picture, QPoint a, QPoint b, QPoint c, QRgb color);

} // namespace analog_clock
