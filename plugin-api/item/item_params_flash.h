#pragma once

// The parameter block of the Flash movie area (kind 10): the movie file, how it is sampled into
// frames and the thresholds that turn its colours into LED colours. It begins like the Excel
// block: the path, the rectangle, the border.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

// The largest movie file the movie reader reads: one that unpacks to its largest movie.
constexpr std::int64_t kLargestMovieFile = (256 + 1) * 1024 * 1024;

struct FlashItemParams
{
    char16_t Path[kItemPathLength] = {}; // the movie file
    ItemRect rect;
    ItemMagicBorder border;
    QString pluginText; // the plug-in's; not stored
    // Effects computed when the block is loaded, never stored.
    std::int32_t dispEffect = 0;
    std::int32_t dispSpeed = 0;
    std::int32_t clearEffect = 0;
    std::int32_t clearSpeed = 0;
    std::int32_t dwellTime = 0;
    std::int32_t reserved1[5] = {}; // the plug-in's
    std::int32_t itemPageCount = 0; // always 1
    std::int32_t reserved2 = 0;     // the plug-in's
    std::int32_t reserved3[2] = {}; // cleared when the block is loaded
    std::int32_t ScanValueR = 0;    // colour thresholds
    std::int32_t ScanValueG = 0;
    std::int32_t ScanValueB = 0;
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
    std::int32_t bIsSelect = 0;
    std::int32_t nIndexFrameCount = 0;
    std::int32_t nIndexFPS = 0; // frame-rate index
    std::int32_t reserved4 = 0; // the plug-in's
    // The controller's program memory in bytes, set before the block is handed to the plug-in.
    std::int32_t memoryLimit = 0;
    std::int32_t bRecord = 0;
    std::int32_t nRecordTime = 0; // recording time index
    std::int32_t reserved5 = 0;   // the plug-in's
    ItemBackground background;
};
