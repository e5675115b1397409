#pragma once

// The parameter block of the temperature-humidity area (kind 12). Its plug-in is not delivered
// with the program; the program keeps and hands over this record all the same.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

struct SensorItemParams
{
    ItemRect rect;
    ItemMagicBorder border;
    std::int32_t nModuleType = 0;
    std::int32_t nShowType = 0;
    QString strTemp; // the captions
    QString strRH;
    std::int32_t nstrTempColorIndex = 0;
    std::int32_t nstrTempNumColorIndex = 0;
    std::int32_t nstrRHColorIndex = 0;
    std::int32_t nstrRHnumColorIndex = 0;
    std::int32_t nTempCharIndex = 0;
    std::int32_t nRHCharIndex = 0;
    std::int32_t nTempCharColorIndex = 0;
    std::int32_t nRHCharColorIndex = 0;
    QString strFont;
    std::int32_t nFontSize = 0;
    std::int32_t nTempOffset = 0;
    std::int32_t nRHOffset = 0;
    std::int32_t bUseTemp = 0;
    std::int32_t bUseRH = 0;
    std::int32_t nTempOffsetx = 0;
    std::int32_t nTempOffsety = 0;
    std::int32_t nRhOffsetx = 0;
    std::int32_t nRhOffsety = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};
