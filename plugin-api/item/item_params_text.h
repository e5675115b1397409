#pragma once

// The parameter block of the single-line (kind 1) and multi-line (kind 2) text areas, edited by
// the text item plug-in. The hypertext, multi-colour text and Flash blocks follow its pattern.

#include "plugin-api/item/item_params_common.h"

#include <cstdint>

struct TextItemParams
{
    ItemMagicBorder border;
    ItemRect rect;
    // Entry and exit effects (0..204; 201 is the plain exit) with their speeds, and the seconds
    // the text stays.
    std::int32_t ShowMode = 0;
    std::int32_t ShowTime = 0;
    std::int32_t ClearMode = 0;
    std::int32_t ClearTime = 0;
    std::int32_t DwellTime = 0;
    // A file path the plug-in may keep; never set or stored by the program.
    void* filePathBuffer = nullptr;
    std::int32_t filePathLength = 0;
    // The edited text in the editor library's format, from AllocBuffer kind
    // kBufferEditorLibrary.
    std::uint8_t* Content = nullptr;
    std::int32_t DataLength = 0; // bytes of Content
    std::int32_t VAlign = 0;
    std::int32_t Hollow = 0; // 0 or 1
    std::int32_t Stroke = 0; // 0 or 1
    std::int32_t StrokeColor = 0;
    std::int32_t BackgroundColor = 0; // 0 or 1: a background colour is drawn
    std::int32_t indexBackgroundColor = 0;
    std::int32_t StretchRate = 0;
    std::int32_t VerticalPosition = 0;
    // Sent to the controller with the effect fields; set by the plug-in, never stored.
    std::int32_t textEffectParameter = 0;
    // Kept by the editor while the area is edited; not stored.
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
    std::uint8_t MultiLine = 0;    // 0 or 1
    std::uint8_t NeedEndToEnd = 0; // 0 or 1
    std::int32_t bIsSelect = 0;    // ticked in the program tree, 0 or 1
    ItemBackground background;
};
