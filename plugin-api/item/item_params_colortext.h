#pragma once

// The parameter block of the multi-colour text area (kind 8), edited by the multi-colour text
// item plug-in.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

// A background library (the file BackgroundConfigFileName names) is a small text; a larger file is
// not read.
constexpr std::int64_t kLargestBackgroundLibraryFile = 64 * 1024 * 1024;

struct ColorTextItemParams
{
    ItemMagicBorder border;
    ItemRect rect;
    // The text in the plug-in's format, from AllocBuffer kind kBufferPluginHeap.
    std::uint8_t* Content = nullptr;
    std::int32_t DataLength = 0;
    std::int32_t VAlign = 0;
    std::int32_t Hollow = 0;
    std::int32_t Stroke = 0;
    std::int32_t StrokeColor = 0;
    std::int32_t BackgroundColor = 0;
    std::int32_t indexBackgroundColor = 0; // an RGB value
    std::int32_t StretchRate = 0;
    std::int32_t VerticalPosition = 0;
    std::int32_t Effect = 0;
    std::int32_t Delay = 0;
    std::int32_t Speed = 0;
    std::int32_t EnablePlayTimes = 0;
    std::int32_t PlayTimes = 0;
    std::int32_t bIsSelect = 0;
    std::int32_t BackgroundColorFilter = 0;
    // The two background choices of the plug-in's editor, from AllocBuffer kind
    // kBufferPluginHeap: the type key and the library file (narrow text, UTF-8), read when
    // BackgroundColor is set.
    std::uint8_t* BackgroundSelect = nullptr;
    std::int32_t BackgroundSelectLength = 0;
    std::uint8_t* BackgroundConfigFileName = nullptr;
    std::int32_t BackgroundConfigFileNameLength = 0;
    std::int32_t Pages = 0;
    std::int32_t currentPage = 0; // not stored; -1 while the controller data is built
    ItemBackground background;
};

// A narrow text of the record (the background library path, the type key): UTF-8 as Linux names
// files, else the legacy code page of the user's locale that older projects were written in. It
// ends at its first zero, whatever its length says; empty for no text.
QString ColorTextNarrowText(const std::uint8_t* bytes, std::int32_t length);
