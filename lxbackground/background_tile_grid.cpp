#include "lxbackground/background_tile_grid.h"

QPoint tilePosition(int index, QSize tile)
{
    return QPoint((index % 2) * (tile.width() + kTileGap),
                  (index / 2) * (tile.height() + kTileGap));
}

int tileGridHeight(int tiles, int tileHeight)
{
    if (tiles <= 0)
        return tileHeight;
    return tileHeight + ((tiles + 1) / 2) * (tileHeight + kTileGap);
}
