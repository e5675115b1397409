#pragma once

// The parameter block of the Excel sheet area (kind 9). Its plug-in is not delivered with the
// program; the program keeps, checks and hands over this record all the same.

#include "plugin-api/item/item_params_common.h"

#include <cstdint>

struct ExcelItemParams
{
    char16_t Path_Excel[kItemPathLength] = {}; // the spreadsheet file
    ItemRect rect;                             // keys with the suffix "_Excel"
    ItemMagicBorder border;
    std::int32_t reserved0 = 0; // the plug-in's
    std::int32_t dispEffect_Excel = 0;
    std::int32_t dispSpeed_Excel = 0;
    std::int32_t clearEffect_Excel = 0;
    std::int32_t clearSpeed_Excel = 0;
    std::int32_t dwellTime_Excel = 0;
    std::int32_t reserved1[5] = {}; // the plug-in's
    std::int32_t itemPageCount = 0; // pages of the current item; always 1
    std::int32_t reserved2 = 0;     // the plug-in's
    std::int32_t bCenterAlign = 0;
    std::int32_t bColorInversion = 0;
    std::int32_t ScanValueR = 0; // colour thresholds
    std::int32_t ScanValueG = 0;
    std::int32_t ScanValueB = 0;
    std::int32_t bContinueMoveUp = 0;
    std::int32_t ContinueMoveUpSpeed = 0;
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
    std::int32_t bUseAllPage = 0;
    std::int32_t nStartPage = 0;
    std::int32_t nEndPage = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};
