#include "tests/plugins/temperature/temperature_item_support.h"

namespace temperaturetest {

RegionDisplayInfo screenOf(int colorType, bool swapGreenBlue)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 64;
    display.nZoom = 1;
    display.nColorType = colorType;
    display.nTextScan = 30;
    display.bSwapBG = swapGreenBlue ? 1 : 0;
    return display;
}

TempItemParams itemAt(int x, int y, int width, int height)
{
    TempItemParams item;
    item.rect = {x, y, width, height};
    item.FontType = QStringLiteral("LX_Font");
    item.FontSize = 9;
    return item;
}

} // namespace temperaturetest
