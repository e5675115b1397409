#pragma once

// Where the library dialog puts its tiles: two columns, each step the tile's size plus a gap.

#include <QPoint>
#include <QSize>

constexpr int kTileGap = 20;

// The top-left corner of tile `index`.
QPoint tilePosition(int index, QSize tile);

// The height the grid scrolls over when it holds `tiles` tiles (at least one tile high).
int tileGridHeight(int tiles, int tileHeight);
