#pragma once

// The parameter block of the hypertext area (kind 3): up to 100 pages, each a page file written
// by the hypertext plug-in's editor with its entry and exit effects.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

constexpr int kHyperTextPageCount = 100;

struct HyperTextPage
{
    QString FileName;
    std::int32_t dispEffect = 0;
    std::int32_t dispSpeed = 0;
    std::int32_t clearEffect = 0;
    std::int32_t clearSpeed = 0;
    std::int32_t dwellTime = 0;
    std::int32_t valign = 0;
    std::int32_t Type = 0; // -1, 0 or 1; -1 for a ".hf" page file
    // The rendered page, from AllocBuffer kind kBufferPluginHeap.
    std::uint8_t* pageBuffer = nullptr;
    std::int32_t pageBufferLength = 0;
    std::int32_t reserved = 0;
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
};

struct HyperTextItemParams
{
    ItemMagicBorder border;
    ItemRect rect;
    // kHyperTextPageCount records, owned by the area.
    HyperTextPage* pages = nullptr;
    std::int32_t ItemCount = 0;  // pages in use
    std::int32_t SelectItem = 0; // the page the editor shows
    // Colour thresholds that turn the page's pixels into LED colours.
    std::int32_t scanValueR = 0;
    std::int32_t scanValueG = 0;
    std::int32_t scanValueB = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};
